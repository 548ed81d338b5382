/*
 * Gives screen tests a window-free engine: one shared application draws, and each test starts from
 * reset singletons, a fixed screen setup, a captured log and its own temporary data folder. Tests
 * move time through step or stepFrames and send touches straight to the dispatcher, then look at
 * pixels or log lines. SetUp and TearDown frame every test, and their order matters because
 * resetting the engine also discards its settings. The free functions compare colours and whole
 * images, and can rewrite an expected image on request.
 */
#include "support/HeadlessTest.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "BuildPaths.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"

using namespace eng;

namespace {

TouchDispatcher& touches() { return *Director::getInstance()->getTouchDispatcher(); }

std::string describe(Color4B c) {
    std::ostringstream s;
    // The casts make the stream print numbers; 8-bit channels would come out as characters.
    s << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
    return s.str();
}

// Converts to RGBA32 so that the bytes of a pixel are always R, G, B, A, whatever the file's
// format. The caller owns the result and must free it; null means that loading or converting
// failed.
SDL_Surface* loadRgba(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

HeadlessApplication& HeadlessTest::app() {
    // One software renderer for the whole test program; each test resets what it drew.
    static HeadlessApplication* a = [] {
        // Made on first use and never deleted, so the renderer outlives every test. If it cannot
        // open, the program aborts, since no test built on it could run.
        auto* h = new HeadlessApplication();
        std::string error;
        if (!h->open(&error)) {
            std::cerr << error << "\n";
            std::abort();
        }
        return h;
    }();
    return *a;
}

void HeadlessTest::SetUp() {
    HeadlessApplication& a = app();
    // Whatever a test without this fixture left behind goes too.
    ResetRegistry::resetAll();
    Director* d = Director::getInstance();
    // Has to follow the reset, which would otherwise throw these settings away.
    d->setRenderer(a.getRenderer());
    d->setFrameSize(static_cast<float>(a.getWidth()), static_cast<float>(a.getHeight()));
    d->setDesignResolutionSize(568, 320, ResolutionPolicy::NoBorder);
    d->setContentScaleFactor(2);
    logLines_.clear();
    // The sink holds a pointer to this fixture, so TearDown must remove it before the object goes.
    setLogSink([this](const std::string& line) {
        logLines_.push_back(line);
        std::cerr << "[log] " << line << "\n";
    });
    auto base = std::filesystem::temp_directory_path() / "pelora-test-XXXXXX";
    std::string templ = base.string();
    // mkdtemp replaces the X characters in the buffer itself, which is why it gets a writable
    // string, and returns null on failure. The slash at the end lets file names be appended
    // directly.
    if (char* made = mkdtemp(templ.data())) dataDir_ = std::string(made) + "/";
    FileUtils::getInstance().setWritablePath(dataDir_);
}

void HeadlessTest::TearDown() {
    // The reset comes before the sink is removed, so lines logged while things are torn down are
    // still caught.
    ResetRegistry::resetEverything();
    setLogSink({});
    if (!dataDir_.empty()) {
        // With an error code, a folder that cannot be deleted does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        dataDir_.clear();
    }
}

void HeadlessTest::runScene(Scene* scene) {
    Director* d = Director::getInstance();
    // The first scene is started and drawn at once. A later one replaces the running scene, and
    // step(0) then gives the Director a frame without letting time pass.
    if (!d->getRunningScene()) {
        d->runWithScene(scene);
        d->drawScene();
    } else {
        d->replaceScene(scene);
        d->step(0);
    }
}

void HeadlessTest::step(double seconds) { app().runFor(seconds); }

void HeadlessTest::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) app().stepFrame();
}

void HeadlessTest::touchDown(int id, Vec2 p) { touches().touchBegan(id, p); }
void HeadlessTest::touchMove(int id, Vec2 p) { touches().touchMoved(id, p); }
void HeadlessTest::touchUp(int id, Vec2 p) { touches().touchEnded(id, p); }
void HeadlessTest::touchCancel(int id, Vec2 p) { touches().touchCancelled(id, p); }

void HeadlessTest::tap(Vec2 p) {
    // Down and up use the same finger and point with no frame in between, so nothing animated
    // moves during a tap.
    touchDown(0, p);
    touchUp(0, p);
}

Vec2 HeadlessTest::worldCentreOf(const Node* node) {
    const Size& s = node->getContentSize();
    // Takes the node's own rectangle into world space and uses the middle of the resulting box. An
    // unscaled 40 x 20 node whose corner lies at (100, 50) gives (120, 60).
    Rect box = applyTransform(Rect(0, 0, s.width, s.height), node->nodeToWorldTransform());
    return {box.getMidX(), box.getMidY()};
}

// True means that a tap was sent, not that the node reacted to it; something lying above may have
// taken the touch.
bool HeadlessTest::tapNode(const Node* node) {
    if (!node) return false;
    tap(worldCentreOf(node));
    return true;
}

bool HeadlessTest::saveFrame(const std::string& path) const { return app().saveScreenshot(path); }

Color4B HeadlessTest::pixelAt(int x, int y) const { return app().pixelAt(x, y); }

Color4B HeadlessTest::pixelAtPoint(Vec2 point) const {
    // Points are in design coordinates, and the converted position is cut down to whole pixels.
    Vec2 px = Director::getInstance()->convertToUI(point);
    return pixelAt(static_cast<int>(px.x), static_cast<int>(px.y));
}

bool HeadlessTest::logContains(const std::string& text) const { return countLogLines(text) > 0; }

size_t HeadlessTest::countLogLines(const std::string& text) const {
    size_t n = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds 1.
    for (const auto& l : logLines_) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

std::string fixturePath(const std::string& relative) { return std::string(PELORA_TEST_FIXTURES) + "/" + relative; }

::testing::AssertionResult colorNear(Color4B a, Color4B e, int tol) {
    // The tolerance itself still passes: with tol 2, 100 against 102 is near and 100 against 103
    // is not.
    auto off = [tol](int x, int y) { return std::abs(x - y) > tol; };
    if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a)) {
        return ::testing::AssertionFailure()
               << "colour " << describe(a) << ", expected " << describe(e) << " within " << tol;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult comparePng(const std::string& actualPath, const std::string& expectedPath, int tolerance) {
    const char* update = std::getenv("PELORA_UPDATE_GOLDEN");
    // Only the exact value "1" allows expected images to be rewritten; any other setting just
    // compares.
    bool mayUpdate = update && std::string(update) == "1";
    auto replace = [&]() -> ::testing::AssertionResult {
        std::error_code ec;
        // Overwrites the expected image with the actual one and reports success, so a run in
        // update mode passes where the images differed.
        std::filesystem::copy_file(actualPath, expectedPath, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return ::testing::AssertionFailure() << "cannot update " << expectedPath << ": " << ec.message();
        return ::testing::AssertionSuccess() << "updated " << expectedPath;
    };
    SDL_Surface* a = loadRgba(actualPath);
    if (!a) return ::testing::AssertionFailure() << "cannot read the actual image " << actualPath;
    SDL_Surface* e = loadRgba(expectedPath);
    if (!e) {
        // The first surface is released here because this branch returns before the common
        // clean-up at the end.
        SDL_FreeSurface(a);
        if (mayUpdate) return replace();
        return ::testing::AssertionFailure()
               << "cannot read the expected image " << expectedPath << " (PELORA_UPDATE_GOLDEN=1 writes it)";
    }
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // Sizes are settled first, since the loop below walks both images by the width and height of
    // the actual one.
    if (a->w != e->w || a->h != e->h) {
        result = ::testing::AssertionFailure()
                 << "size " << a->w << "x" << a->h << ", expected " << e->w << "x" << e->h;
    } else {
        long count = 0;
        int fx = -1, fy = -1;
        Color4B fa, fe;
        for (int y = 0; y < a->h; ++y) {
            // Each row is found by the surface's own pitch, which may be larger than four bytes
            // times the width.
            const auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
            const auto* re = static_cast<const uint8_t*>(e->pixels) + y * e->pitch;
            for (int x = 0; x < a->w; ++x) {
                const uint8_t* pa = ra + x * 4;
                const uint8_t* pe = re + x * 4;
                bool differs = false;
                // One channel beyond the tolerance is enough, alpha included. With tolerance 3, 10
                // against 13 is equal and 10 against 14 differs.
                for (int c = 0; c < 4; ++c) differs |= std::abs(int(pa[c]) - int(pe[c])) > tolerance;
                if (!differs) continue;
                // Every differing pixel is counted, but only the first one, reading row by row
                // from the top, is kept for the message.
                if (count++ == 0) {
                    fx = x;
                    fy = y;
                    fa = {pa[0], pa[1], pa[2], pa[3]};
                    fe = {pe[0], pe[1], pe[2], pe[3]};
                }
            }
        }
        if (count) {
            result = ::testing::AssertionFailure()
                     << count << " pixels differ by more than " << tolerance << "; first at (" << fx << ", " << fy
                     << "): " << describe(fa) << ", expected " << describe(fe) << " [" << actualPath << " vs "
                     << expectedPath << "]";
        }
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(e);
    // Rewrites the file only when the comparison failed, so matching images are left untouched
    // even in update mode.
    if (!result && mayUpdate) return replace();
    return result;
}
