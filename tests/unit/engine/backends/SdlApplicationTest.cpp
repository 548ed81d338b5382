/*
 * Opens real SDL windows and checks that they match the configuration given: title, icon,
 * position, size and fullscreen state. Each test fills in a Config, opens an application with it,
 * and compares what SDL reports with what getPlacement returns. The fixture collects log lines for
 * the icon checks and resets the Director afterwards, since opening a window gives that singleton
 * its frame size.
 */
#include "engine/backends/sdl/SdlApplication.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace {

// The tests run with SDL's dummy video driver asked for by name, which gives a real window
// object without a display.
class SdlApplicationTest : public ::testing::Test {
protected:
    // The sink keeps a pointer to this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    void SetUp() override {
        eng::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink({});
        eng::Director::getInstance()->reset();
    }
    bool logged(const std::string& part) const {
        for (const std::string& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines_;
};

TEST_F(SdlApplicationTest, WindowShowsTheTitleAndIconTheProgramGives) {
    eng::SdlApplication::Config c;
    c.title = "Some Program";
    c.icon = PELORA_TEST_FIXTURES "/sheets/loose.png";
    eng::SdlApplication app(c);
    std::string error;
    ASSERT_TRUE(app.open(&error)) << error;
    ASSERT_NE(app.getWindow(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(app.getWindow()), "Some Program");
    // Loading problems with the icon are logged, so the absence of such a line stands for success.
    EXPECT_FALSE(logged("icon"));
}

TEST_F(SdlApplicationTest, MissingIconIsLoggedAndTheWindowStillOpens) {
    eng::SdlApplication::Config c;
    c.icon = "no-such-icon.png";
    eng::SdlApplication app(c);
    std::string error;
    // A missing icon costs a log line but must not make open fail.
    EXPECT_TRUE(app.open(&error)) << error;
    EXPECT_TRUE(logged("no window icon \"no-such-icon.png\" (not found)"));
}

TEST_F(SdlApplicationTest, WindowOpensWhereItWasLeftAndReportsWhereItIs) {
    eng::SdlApplication::Config c;
    c.placement.x = 40;
    c.placement.y = 60;
    c.placement.width = 800;
    c.placement.height = 450;
    c.placement.hasPosition = true;
    eng::SdlApplication app(c);
    std::string error;
    ASSERT_TRUE(app.open(&error)) << error;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(app.getWindow(), &x, &y);
    SDL_GetWindowSize(app.getWindow(), &w, &h);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 60);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 450);
    EXPECT_NE(SDL_GetWindowFlags(app.getWindow()) & SDL_WINDOW_ALLOW_HIGHDPI, 0u)
        << "a high-density display draws at its own resolution";
    // The director draws into the drawable, measured in pixels.
    int pw = 0, ph = 0;
    // Output size is in pixels and may exceed the window size on a high-density display, so the
    // Director is compared with this and not with 800 by 450.
    SDL_GetRendererOutputSize(SDL_GetRenderer(app.getWindow()), &pw, &ph);
    EXPECT_EQ(eng::Director::getInstance()->getFrameSize().width, static_cast<float>(pw));
    EXPECT_EQ(eng::Director::getInstance()->getFrameSize().height, static_cast<float>(ph));

    eng::WindowPlacement now = app.getPlacement();
    // An untouched window reports exactly what it was opened with, so saving and restoring a
    // placement does not make it drift.
    EXPECT_EQ(now, c.placement);
    SDL_SetWindowPosition(app.getWindow(), 70, 80);
    SDL_SetWindowSize(app.getWindow(), 640, 360);
    // Read again after moving the window through SDL itself, which shows that the placement
    // follows the live window and not the stored configuration.
    now = app.getPlacement();
    EXPECT_EQ(now.x, 70);
    EXPECT_EQ(now.y, 80);
    EXPECT_EQ(now.width, 640);
    EXPECT_EQ(now.height, 360);
}

TEST_F(SdlApplicationTest, FullscreenKeepsThePlainWindowsSizeToReturnTo) {
    eng::SdlApplication::Config c;
    c.placement.width = 700;
    c.placement.height = 400;
    eng::SdlApplication app(c);
    std::string error;
    ASSERT_TRUE(app.open(&error)) << error;
    app.toggleFullscreen();
    eng::WindowPlacement full = app.getPlacement();
    EXPECT_TRUE(full.fullscreen);
    // The window now covers the display, yet the size reported is still the 700 by 400 it had
    // before, so leaving fullscreen later has a size to go back to.
    EXPECT_EQ(full.width, 700);
    EXPECT_EQ(full.height, 400);
    // The configuration set no position, but the placement of an opened window has one.
    EXPECT_TRUE(full.hasPosition);

    // Remembered fullscreen opens fullscreen again.
    eng::SdlApplication::Config again;
    again.placement = full;
    eng::SdlApplication second(again);
    ASSERT_TRUE(second.open(&error)) << error;
    // The flag for desktop fullscreen contains this bit too, so the test accepts either kind.
    EXPECT_NE(SDL_GetWindowFlags(second.getWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
    second.toggleFullscreen();
    EXPECT_FALSE(second.getPlacement().fullscreen);
}

TEST_F(SdlApplicationTest, AWindowLargerThanItsDisplayIsShrunkToIt) {
    // Video has to be running before the display can be measured, which happens ahead of the
    // application's own start. SDL counts these calls, so the matching quit at the end gives back
    // just this one.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    eng::SdlApplication::Config c;
    // Three times the usable area is too large on any display, so the test does not depend on a
    // particular screen size.
    c.placement.width = usable.w * 3;
    c.placement.height = usable.h * 3;
    eng::SdlApplication app(c);
    std::string error;
    ASSERT_TRUE(app.open(&error)) << error;
    int w = 0, h = 0;
    SDL_GetWindowSize(app.getWindow(), &w, &h);
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
