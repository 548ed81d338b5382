/*
 * Saves window placements, restarts and loads them again, to check what comes back from the
 * settings file. A position and a size are each accepted whole or not at all, and an empty store
 * gives the default placement.
 */
#include "ui/WindowSettings.h"

#include <gtest/gtest.h>

#include "engine/io/SettingsStore.h"
#include "support/DataFolderTest.h"
#include "ui/SettingsKeys.h"

namespace {

class WindowSettingsTest : public datatest::DataFolderTest {};

TEST_F(WindowSettingsTest, ThePlacementSurvivesARestart) {
    eng::WindowPlacement p;
    p.x = -1200;  // a display left of the first one
    p.y = 40;
    p.width = 900;
    p.height = 506;
    p.display = 1;
    // A separate flag marks the position as present, so negative coordinates such as -1200 remain
    // valid.
    p.hasPosition = true;
    p.fullscreen = true;
    p.maximized = false;
    ASSERT_TRUE(WindowSettings::save(p));
    datatest::simulateRestart();
    EXPECT_EQ(WindowSettings::load(), p);
    EXPECT_NE(datatest::readAll(path(eng::SettingsStore::kFileName)).find("windowFullscreen"), std::string::npos)
        << "written at once, not at the next flush of someone else";
}

TEST_F(WindowSettingsTest, NothingStoredOrNonsenseStoredMeansTheDefaultWindow) {
    EXPECT_EQ(WindowSettings::load(), eng::WindowPlacement{});

    auto& s = eng::SettingsStore::getInstance();
    // The x value is not a number, so the good y of 30 is dropped with it. Likewise the width of
    // -5 discards the height of 400.
    s.setStringForKey(SettingsKeys::kWindowX, "left");
    s.setIntegerForKey(SettingsKeys::kWindowY, 30);
    s.setIntegerForKey(SettingsKeys::kWindowWidth, -5);
    s.setIntegerForKey(SettingsKeys::kWindowHeight, 400);
    eng::WindowPlacement p = WindowSettings::load();
    EXPECT_FALSE(p.hasPosition) << "half a position is none";
    EXPECT_EQ(p.width, 0);
    EXPECT_EQ(p.height, 0);
}

TEST_F(WindowSettingsTest, AWindowWithoutAPositionForgetsTheOldOne) {
    eng::WindowPlacement p;
    p.x = 10;
    p.y = 20;
    p.width = 800;
    p.height = 450;
    p.hasPosition = true;
    ASSERT_TRUE(WindowSettings::save(p));
    // Saving without a position has to clear the stored one, or 10, 20 would return after the
    // restart.
    p.hasPosition = false;
    p.x = p.y = 0;
    ASSERT_TRUE(WindowSettings::save(p));
    datatest::simulateRestart();
    EXPECT_FALSE(WindowSettings::load().hasPosition);
}

}  // namespace
