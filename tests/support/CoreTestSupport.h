#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"

namespace coretest {

// A running scene stepped by hand; every test leaves the engine's singletons as it found them.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        eng::setLogSink({});
        eng::ResetRegistry::resetEverything();
    }
    eng::Node* addNode(eng::Node* parent = nullptr) {
        auto* n = eng::Node::create();
        (parent ? parent : scene_)->addChild(n);
        return n;
    }
    static void step(float dt) { eng::Director::getInstance()->step(dt); }
    // Steps `seconds` in frames of `dt`; the last frame is whatever is left.
    static void runFor(float seconds, float dt) {
        float left = seconds;
        while (left > 1e-6f) {
            float d = left < dt ? left : dt;
            step(d);
            left -= d;
        }
    }
    void captureLog() {
        eng::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }

    eng::Scene* scene_ = nullptr;
    std::vector<std::string> logLines_;
};

}  // namespace coretest
