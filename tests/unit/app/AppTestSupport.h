#pragma once
#include "engine/core/WallClock.h"
#include "engine/shell/Shell.h"
#include "platform/DesktopShell.h"
#include "support/DataFolderTest.h"
#include "support/HeadlessTest.h"

// A headless scene test at a fixed wall clock, with a desktop shell that records the
// commands it is sent.
class AppTest : public HeadlessTest {
protected:
    void SetUp() override {
        // Before the fixture's reset, which reads the launch day from the clock.
        eng::WallClock::setOverride(datatest::kNoon);
        HeadlessTest::SetUp();
        eng::setShellBridge(&shell_);
    }

    DesktopShell shell_;
};
