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
    EXPECT_FALSE(logged("icon"));
}

TEST_F(SdlApplicationTest, MissingIconIsLoggedAndTheWindowStillOpens) {
    eng::SdlApplication::Config c;
    c.icon = "no-such-icon.png";
    eng::SdlApplication app(c);
    std::string error;
    EXPECT_TRUE(app.open(&error)) << error;
    EXPECT_TRUE(logged("no window icon \"no-such-icon.png\" (not found)"));
}

}  // namespace
