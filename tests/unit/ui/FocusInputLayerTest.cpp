#include "ui/FocusInputLayer.h"

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/HeadlessTest.h"
#include "ui/FocusRing.h"

namespace {

// The smallest screen with a ring: it shows the ring on a host node of its own scene.
class RingScreen : public FocusInputLayer {
public:
    static RingScreen* create(eng::Node* host) {
        auto* s = new RingScreen();
        s->host_ = host;
        return eng::finishCreate(s, s->initWithRing({40, 40}));
    }
    void show() { showRing(); }

private:
    void placeRing() override {
        if (ring_->getParent() != host_) host_->addChild(ring_);
    }
    eng::Node* host_ = nullptr;
};

class FocusInputLayerTest : public HeadlessTest {
protected:
    static size_t liveActions() { return eng::Director::getInstance()->getActionManager()->actionCount(); }
};

// A ring hidden when its screen goes keeps its breathing action paused off the tree; a new
// screen every round then leaves one more action (and ring) behind each time.
TEST_F(FocusInputLayerTest, AScreenThatGoesWithItsRingHiddenLeavesNoActionBehind) {
    runScene(eng::Scene::create());
    stepFrames(2);
    const size_t before = liveActions();
    for (int round = 0; round < 3; ++round) {
        eng::Scene* scene = eng::Scene::create();
        auto* host = eng::Node::create();
        scene->addChild(host);
        RingScreen* screen = RingScreen::create(host);
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        runScene(scene);
        stepFrames(2);
        screen->show();
        stepFrames(2);
        screen->hideRing();
        runScene(eng::Scene::create());
        stepFrames(3);
    }
    EXPECT_EQ(liveActions(), before);
}

}  // namespace
