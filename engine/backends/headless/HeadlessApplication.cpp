#include "engine/backends/headless/HeadlessApplication.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

HeadlessApplication::HeadlessApplication() : HeadlessApplication(Config{}) {}

HeadlessApplication::HeadlessApplication(Config config) : config_(config) {}

HeadlessApplication::~HeadlessApplication() {
    if (device_) {
        // The callbacks set by open() capture this object, so they must not outlive it in the
        // shared feed.
        InputFeed& feed = InputFeed::getInstance();
        feed.onBackground = feed.onForeground = {};
    }
    // The director is cleared only if it still holds this renderer; one set since then by someone
    // else stays.
    if (Director::getInstance()->getRenderer() == renderer_.get()) Director::getInstance()->setRenderer(nullptr);
    // Order matters from here: textures belong to the SDL device and go before it, and the surface
    // goes last because the device draws into it.
    if (renderer_) Texture::releaseAllDeviceTextures();
    renderer_.reset();
    if (device_) SDL_DestroyRenderer(device_);
    if (surface_) SDL_FreeSurface(surface_);
    if (device_) AudioEngine::getInstance().setSilent(false);
}

bool HeadlessApplication::open(std::string* error) {
    // Nothing here needs a display, but SDL must never try to reach one.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (config_.widthPixels <= 0 || config_.heightPixels <= 0) {
        if (error) *error = "headless: the frame size must be positive";
        return false;
    }
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which pixelAt()
    // relies on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.widthPixels, config_.heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) device_ = SDL_CreateSoftwareRenderer(surface_);
    if (!device_) {
        if (error) *error = std::string("headless: cannot make a software renderer: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(device_);
    // Looking for a sound device costs start-up time (a tenth of a second and more where
    // there is none) and nobody listens.
    AudioEngine::getInstance().setSilent(true, "a headless run opens no audio device");
    Director* d = Director::getInstance();
    d->setRenderer(renderer_.get());
    d->setFrameSize(static_cast<float>(config_.widthPixels), static_cast<float>(config_.heightPixels));
    // A replayed window run goes to the background and back as the window did.
    InputFeed& feed = InputFeed::getInstance();
    feed.onBackground = [this] { notify(onBackground_); };
    feed.onForeground = [this] { notify(onForeground_); };
    return true;
}

void HeadlessApplication::stepFrame() {
    Director* d = Director::getInstance();
    // A replay's events for this frame come in first, as a window's would; one may end
    // the run before the frame.
    InputFeed::getInstance().beforeFrame(d->getTotalFrames());
    if (d->isEndRequested()) return;
    d->step(kFrameSeconds);
    // The first frame is drawn, so that a start-up timed to it includes its drawing.
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        drawIfStale();
    }
    frameShown();
}

void HeadlessApplication::runFor(double seconds) {
    // Rounded to the nearest whole frame, so less than half a frame runs nothing, whereas run()
    // does at least one.
    long frames = std::lround(seconds / kFrameSeconds);
    for (long i = 0; i < frames && !Director::getInstance()->isEndRequested(); ++i) stepFrame();
}

namespace {
// Through the feed, as a window's events come, so that a recording hears them.
bool serve(const InputEvent& e) { return InputFeed::getInstance().input(e); }
}  // namespace

bool HeadlessApplication::keyDown(KeyCode key, bool repeat, bool shift) {
    return serve(InputEvent::keyPressed(key, repeat, shift));
}

bool HeadlessApplication::keyUp(KeyCode key) { return serve(InputEvent::keyReleased(key)); }

// Press and release go out with no frame between them, and the answer is that of the press alone.
bool HeadlessApplication::pressKey(KeyCode key, bool shift) {
    const bool taken = keyDown(key, false, shift);
    keyUp(key);
    return taken;
}

void HeadlessApplication::plugPad(int pad) {
    // A pad that is already connected sends no second event.
    if (!Director::getInstance()->getInputDispatcher()->isPadConnected(pad)) serve(InputEvent::padAdded(pad));
}

void HeadlessApplication::unplugPad(int pad) {
    if (Director::getInstance()->getInputDispatcher()->isPadConnected(pad)) serve(InputEvent::padRemoved(pad));
}

bool HeadlessApplication::padButtonDown(int pad, PadButton button) {
    if (!Director::getInstance()->getInputDispatcher()->isPadConnected(pad)) return false;
    return serve(InputEvent::padPressed(pad, button));
}

bool HeadlessApplication::padButtonUp(int pad, PadButton button) {
    if (!Director::getInstance()->getInputDispatcher()->isPadConnected(pad)) return false;
    return serve(InputEvent::padReleased(pad, button));
}

bool HeadlessApplication::pressPadButton(int pad, PadButton button) {
    const bool taken = padButtonDown(pad, button);
    padButtonUp(pad, button);
    return taken;
}

void HeadlessApplication::setFocus(bool gained) { serve(InputEvent::focus(gained)); }

int HeadlessApplication::run() {
    if (!device_) return 1;
    // Nobody watches a run: its frames are drawn when a picture of them is asked for.
    Director::getInstance()->setDrawPolicy(Director::DrawPolicy::OnDemand);
    Director::getInstance()->requestRedraw();
    long frames = std::max(1L, std::lround(config_.seconds / kFrameSeconds));
    for (long i = 0; i < frames && !Director::getInstance()->isEndRequested(); ++i) stepFrame();
    // The last frame is the one a screenshot of the run shows.
    drawIfStale();
    Director::getInstance()->setDrawPolicy(Director::DrawPolicy::EveryFrame);
    notify(onQuit_);
    return 0;
}

void HeadlessApplication::drawIfStale() const {
    Director* d = Director::getInstance();
    if (!surface_ || d->getRenderer() != renderer_.get() || d->getDrawPolicy() != Director::DrawPolicy::OnDemand)
        return;
    d->drawIfChanged();
}

SDL_Surface* HeadlessApplication::getSurface() const {
    drawIfStale();
    return surface_;
}

bool HeadlessApplication::saveScreenshot(const std::string& path) const {
    if (!surface_) return false;
    drawIfStale();
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log("headless: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

Color4B HeadlessApplication::pixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    drawIfStale();
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace eng
