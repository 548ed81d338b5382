#pragma once
#include "app/GameApp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/WallClock.h"
#include "engine/shell/Shell.h"
#include "platform/DesktopShell.h"
#include "support/HeadlessTest.h"
#include "unit/data/DataTestSupport.h"

// A headless scene test with the game's singletons dropped before and after, a fixed wall
// clock, and a desktop shell that records the commands it is sent.
class AppTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::WallClock::setOverride(datatest::kNoon);
        datatest::simulateRestart();
        GameApp::purgeForTests();
        eng::AudioEngine::getInstance().resetStats();
        eng::setShellBridge(&shell_);
    }
    void TearDown() override {
        eng::setShellBridge(nullptr);
        GameApp::purgeForTests();
        HeadlessTest::TearDown();
        datatest::simulateRestart();
        eng::WallClock::clearOverride();
        eng::AudioEngine::getInstance().shutdown();
    }

    DesktopShell shell_;
};
