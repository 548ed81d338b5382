#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Geometry.h"
#include "engine/input/InputEvent.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

// Base fixture of every test that draws or plays a scene. Each test starts with a fresh
// director (1136 x 640 pixels, 568 x 320 design points, no-border, content scale 2) on a
// shared software renderer, every singleton reset (eng::ResetRegistry: empty texture and
// frame caches, no observers, no record or settings in memory), and its own temporary data
// folder; log lines are captured. Time only moves when the test steps it.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static eng::HeadlessApplication& app();

    // Runs the scene (the first one enters at once; later ones replace the running scene at
    // the next frame) and draws a frame without advancing time.
    void runScene(eng::Scene* scene);
    // Whole frames of 1/60 s covering `seconds`.
    void step(double seconds);
    void stepFrames(int frames);

    // Touches in design points (y up); the mouse is finger 0.
    void touchDown(int id, eng::Vec2 point);
    void touchMove(int id, eng::Vec2 point);
    void touchUp(int id, eng::Vec2 point);
    void touchCancel(int id, eng::Vec2 point);
    void tap(eng::Vec2 point);
    // Taps the centre of the node's bounding box in world space; false for a null node.
    bool tapNode(const eng::Node* node);
    static eng::Vec2 worldCentreOf(const eng::Node* node);

    // A key pressed and let go, and a game controller's button (the controller is plugged
    // in first if it is not); each answers whether a handler took the press.
    bool pressKey(eng::KeyCode key, bool shift = false) { return app().pressKey(key, shift); }
    bool pressPad(eng::PadButton button, int pad = 0) {
        app().plugPad(pad);
        return app().pressPadButton(pad, button);
    }

    // The last drawn frame.
    bool saveFrame(const std::string& path) const;
    // Window pixels, y down from the top-left.
    eng::Color4B pixelAt(int x, int y) const;
    // The pixel under a design point.
    eng::Color4B pixelAtPoint(eng::Vec2 point) const;

    const std::vector<std::string>& logLines() const { return logLines_; }
    bool logContains(const std::string& text) const;
    size_t countLogLines(const std::string& text) const;
    void clearLog() { logLines_.clear(); }

    const std::string& dataDir() const { return dataDir_; }

private:
    std::vector<std::string> logLines_;
    std::string dataDir_;
};

// Full path of a file under tests/fixtures/.
std::string fixturePath(const std::string& relative);

// Compares two PNG files channel by channel; a channel may differ by `tolerance`. The
// failure says where the first difference is, what both pixels are and how many differ.
// With PELORA_UPDATE_GOLDEN=1 in the environment a differing or missing expected image is
// replaced by the actual one instead.
::testing::AssertionResult comparePng(const std::string& actualPath, const std::string& expectedPath,
                                      int tolerance = 0);

// Checks a colour against another within a tolerance per channel, printing both.
::testing::AssertionResult colorNear(eng::Color4B actual, eng::Color4B expected, int tolerance = 2);
