#include "engine/backends/sdl/SdlApplication.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/sdl/WindowManagerProbe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/backends/web/WebTextInput.h"
#endif

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/input/TextInput.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {

SdlApplication::SdlApplication() : SdlApplication(Config{}) {}

SdlApplication::SdlApplication(Config config) : config_(std::move(config)) {}

SdlApplication::~SdlApplication() {
    if (window_) {
        InputFeed& feed = InputFeed::getInstance();
        feed.onBackground = feed.onForeground = {};
    }
    TextInput::getInstance().setPlatformHooks({}, {});
    if (Director::getInstance()->getRenderer() == renderer_.get()) {
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->setDrawPolicy(Director::DrawPolicy::EveryFrame);
    }
    Texture::releaseAllDeviceTextures();
    renderer_.reset();
    if (device_) SDL_DestroyRenderer(device_);
    if (window_) SDL_DestroyWindow(window_);
    events_.closePads();
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlApplication::open(std::string* error) {
    auto fail = [&](const char* what) {
        if (error)
            *error = std::string("cannot open a window (") + what + ": " + SDL_GetError() + "); run with --headless";
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");
    sdlStarted_ = true;
    // With no display SDL falls back to drivers that show nothing; that is no window for the
    // player unless someone asked for such a driver on purpose.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
        if (error) *error = "cannot open a window (no display found); run with --headless";
        return false;
    }
    // Game controllers are welcome, not needed: the game plays without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        padsStarted_ = true;
    } else {
        log("SdlApplication: no game controllers (%s)", SDL_GetError());
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    std::vector<DisplayArea> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) r = {};
        displays.push_back({r.x, r.y, r.w, r.h});
    }
    WindowPlacement at = fitWindowPlacement(config_.placement, displays, config_.widthPixels, config_.heightPixels,
                                            kMinWidth, kMinHeight);
    // A high-density display gets a drawable of its own pixels, not a scaled-up one.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (!config_.fixedSize) flags |= SDL_WINDOW_RESIZABLE;
    if (at.maximized && !config_.fixedSize) flags |= SDL_WINDOW_MAXIMIZED;
    window_ = SDL_CreateWindow(config_.title.c_str(), at.x, at.y, at.width, at.height, flags);
    if (!window_) return fail("no window");
    plain_ = at;
    plain_.hasPosition = true;
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    notePlainGeometry();
    // A bare X server places a window only once it shows: the window covers the display
    // by itself when the loop starts.
    if (at.fullscreen && !config_.fixedSize) {
        if (hasWindowManager(window_)) {
            setFullscreen(true);
        } else {
            fullscreenAtStart_ = true;
        }
    }
    if (!config_.icon.empty()) setIcon(config_.icon);
    // Frames are drawn only when they change, so waiting for the display costs nothing
    // and spares the frames it could not show.
    device_ = SDL_CreateRenderer(window_, -1,
                                 SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!device_) device_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!device_) device_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!device_) return fail("no renderer");
    renderer_ = std::make_unique<Renderer>(device_);
    Director::getInstance()->setRenderer(renderer_.get());
    Director::getInstance()->setDrawPolicy(Director::DrawPolicy::WhenChanged);
    Director::getInstance()->requestRedraw();
    refreshFrameSize();

    events_.onQuit = [this] {
        notify(onQuit_);
        quit_ = true;
    };
#ifndef __EMSCRIPTEN__
    // The same end as the quit dialog's Quit: the director ends and the run's quit
    // callback saves. A page has no quit.
    events_.onQuitKey = [] { Director::getInstance()->end(); };
#endif
    events_.onToggleFullscreen = [this] { toggleFullscreen(); };
    InputFeed& feed = InputFeed::getInstance();
    feed.onBackground = [this] { notify(onBackground_); };
    feed.onForeground = [this] { notify(onForeground_); };
    events_.onResize = [this](int, int) { refreshFrameSize(); };
    events_.onGesture = [] { AudioEngine::getInstance().onGesture(); };
    events_.onRenderReset = [this] {
        renderer_->onDeviceReset();
        Director::getInstance()->requestRedraw();
        TextureCache::getInstance().reloadAllTextures();
        notify(onRenderReset_);
    };
#ifdef __EMSCRIPTEN__
    TextInput::getInstance().setPlatformHooks(
        [] {
            SDL_StartTextInput();
            WebTextInput::open();
        },
        [] {
            SDL_StopTextInput();
            WebTextInput::close();
        });
#else
    TextInput::getInstance().setPlatformHooks([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); });
#endif
    SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
    // A browser refuses sound before the player's first click or key.
    AudioEngine::getInstance().holdUntilGesture();
#else
    // The first frame does not wait for the sound device.
    AudioEngine::getInstance().openInBackground();
#endif
    return true;
}

void SdlApplication::setIcon(const std::string& name) {
    // A window without its icon still works: say so and go on.
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    SDL_Surface* picture = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!picture) {
        log("SdlApplication: no window icon \"%s\"%s", name.c_str(), path.empty() ? " (not found)" : "");
        return;
    }
    SDL_SetWindowIcon(window_, picture);
    SDL_FreeSurface(picture);
}

void SdlApplication::refreshFrameSize() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(device_, &pw, &ph);
    events_.setWindowSize(ww, wh, pw, ph);
    Director::getInstance()->setFrameSize(static_cast<float>(pw), static_cast<float>(ph));
    InputFeed::getInstance().frameSizeChanged(static_cast<float>(pw), static_cast<float>(ph));
}

void SdlApplication::framePosition(int* x, int* y) const {
    // A window is created with its frame's corner where it is asked to be, while SDL
    // reports the corner of what is inside the frame: kept as the frame's, the window
    // comes back where it was instead of a title bar lower each start.
    SDL_GetWindowPosition(window_, x, y);
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        *x -= left;
        *y -= top;
    }
}

void SdlApplication::notePlainGeometry() {
    if (!window_ || fullscreenByHand_) return;
    Uint32 f = SDL_GetWindowFlags(window_);
    if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    framePosition(&plain_.x, &plain_.y);
    SDL_GetWindowSize(window_, &plain_.width, &plain_.height);
    plain_.hasPosition = true;
}

WindowPlacement SdlApplication::getPlacement() const {
    WindowPlacement p = plain_;
    if (!window_) return p;
    Uint32 f = SDL_GetWindowFlags(window_);
    p.fullscreen = isFullscreen();
    p.maximized = (f & SDL_WINDOW_MAXIMIZED) != 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0) p.display = display;
    if (!p.fullscreen && !(f & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
        framePosition(&p.x, &p.y);
        SDL_GetWindowSize(window_, &p.width, &p.height);
    }
    return p;
}

bool SdlApplication::isFullscreen() const {
    return window_ && (fullscreenByHand_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

void SdlApplication::toggleFullscreen() {
    if (!window_ || config_.fixedSize) return;
    setFullscreen(!isFullscreen());
}

void SdlApplication::setFullscreen(bool on) {
    if (on == isFullscreen()) return;
    notePlainGeometry();
    if (on) {
        // Fullscreen is the window manager's to give; with none (a bare X server) nobody
        // would resize the window while SDL took it for the display's size, so the window
        // covers the display by itself.
        SDL_Rect d{};
        if (!hasWindowManager(window_) &&
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &d) == 0) {
            fullscreenByHand_ = true;
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowSize(window_, d.w, d.h);
            SDL_SetWindowPosition(window_, d.x, d.y);
        } else {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    } else {
        if (fullscreenByHand_) {
            fullscreenByHand_ = false;
            SDL_SetWindowBordered(window_, SDL_TRUE);
        } else {
            SDL_SetWindowFullscreen(window_, 0);
        }
        // Back to the plain window from before, also where no window manager restores it.
        SDL_SetWindowSize(window_, plain_.width, plain_.height);
        SDL_SetWindowPosition(window_, plain_.x, plain_.y);
    }
    refreshFrameSize();
}

void SdlApplication::showFrame(double elapsed) {
    // A long stall (a dragged window, a debugger, a tab left in the background) must not
    // fast-forward the game.
    Director* d = Director::getInstance();
    // A replay's events for this frame come in here, where the window's would have; one may
    // end the run before the frame.
    InputFeed::getInstance().beforeFrame(d->getTotalFrames());
    if (quit_ || d->isEndRequested()) return;
    const double interval = std::max(0.001, d->getAnimationInterval());
    d->step(static_cast<float>(config_.fixedStep ? interval : std::min(elapsed, 0.25)));
    if (d->wasFrameDrawn()) SDL_RenderPresent(device_);
    frameShown();
    AudioEngine::getInstance().poll();
}

#ifdef __EMSCRIPTEN__
// The browser calls this at its animation frame, which paces the frames itself.
void SdlApplication::browserFrame() {
    Director* d = Director::getInstance();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) d->requestRedraw();
        events_.handle(e);
    }
    if (quit_ || d->isEndRequested()) {
        if (d->isEndRequested()) notify(onQuit_);
        emscripten_cancel_main_loop();
        return;
    }
    uint64_t now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    if (d->isAnimating()) showFrame(elapsed);
}
#endif

int SdlApplication::run() {
    if (!device_) return 1;
    if (std::exchange(fullscreenAtStart_, false)) {
        SDL_PumpEvents();
        setFullscreen(true);
    }
    Director* d = Director::getInstance();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // The first frame is drawn at once, not one frame interval after the launch.
    lastFrame_ = SDL_GetPerformanceCounter() - static_cast<uint64_t>(freq * std::max(0.001, d->getAnimationInterval()));
#ifdef __EMSCRIPTEN__
    // The page lives on after this: the frames are handed to the browser and this call
    // does not come back.
    emscripten_set_main_loop_arg([](void* self) { static_cast<SdlApplication*>(self)->browserFrame(); }, this, 0, 1);
    return 0;
#else
    SDL_Event e;
    while (!quit_ && !d->isEndRequested()) {
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT) {
                notePlainGeometry();
                // What was presented may be gone (exposed, resized, restored).
                d->requestRedraw();
            }
            events_.handle(e);
        }
        if (quit_ || d->isEndRequested()) break;
        uint64_t now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - lastFrame_) / freq;
        if (!d->isAnimating()) {
            // In the background: keep serving events, draw nothing.
            lastFrame_ = now;
            SDL_Delay(50);
            continue;
        }
        double interval = std::max(0.001, d->getAnimationInterval());
        if (elapsed < interval) {
            auto ms = static_cast<uint32_t>((interval - elapsed) * 1000);
            SDL_Delay(ms > 0 ? ms : 0);
            continue;
        }
        lastFrame_ = now;
        showFrame(elapsed);
    }
    if (d->isEndRequested()) notify(onQuit_);
    return 0;
#endif
}

}  // namespace eng
