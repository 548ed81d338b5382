/*
 * Checks how a touch is handed out among the layers of a scene by comparing the exact sequence of
 * callbacks with an expected list. Layers made by the fixture append "name:event" entries to one
 * shared log, a tap sends a press and a release at one point, and the log is then compared whole,
 * so a missing, extra or misplaced call fails. Tests vary priority, claiming and swallowing per
 * layer; a layer that does not claim leaves a "began" entry and nothing more.
 */
#include <string>
#include <vector>

#include "support/CoreTestSupport.h"
#include "support/TouchTestSupport.h"

using namespace eng;
using namespace coretest;

namespace {

class TouchDispatcherTest : public SceneTest {
protected:
    // The defaults give a layer at priority 0 that claims and swallows, so a test spells out only
    // what differs. The layer enters the scene here, which makes the order of these calls the
    // order of registration.
    RecordingLayer* layer(const std::string& name, int priority = 0, bool claims = true, bool swallows = true) {
        auto* l = RecordingLayer::create(name, &log_, priority, claims, swallows);
        scene_->addChild(l);
        return l;
    }
    void tap() {
        touchDown({50, 50});
        touchUp({50, 50});
    }
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(TouchDispatcherTest, ASwallowingClaimHidesTheTouchFromTheRest) {
    layer("older");
    layer("newer");
    tap();
    EXPECT_EQ(log_, (Log{"newer:began", "newer:ended"}));
}

TEST_F(TouchDispatcherTest, ANonSwallowingClaimLetsOthersSeeTheTouch) {
    layer("older");
    // It claims without swallowing, so "older" is offered the same touch and claims it too, and
    // both get the end.
    layer("newer", 0, true, false);
    tap();
    EXPECT_EQ(log_, (Log{"newer:began", "older:began", "newer:ended", "older:ended"}));
}

TEST_F(TouchDispatcherTest, LowerPriorityIsServedFirstWhateverTheRegistrationOrder) {
    layer("late", 1, false);
    layer("first", -2, false);
    layer("default", 0, false);
    tap();
    EXPECT_EQ(log_, (Log{"first:began", "default:began", "late:began"}));
}

TEST_F(TouchDispatcherTest, AmongEqualPrioritiesTheMostRecentIsServedFirst) {
    layer("one", 0, false);
    layer("two", 0, false);
    layer("three", 0, false);
    tap();
    EXPECT_EQ(log_, (Log{"three:began", "two:began", "one:began"}));
}

TEST_F(TouchDispatcherTest, ALayerRegistersOnEnteringBeforeItsChildren) {
    // Built off-scene, then entered at once: the parent registers first, so its child (more
    // recent) is served before it, and a later sibling before both.
    auto* parent = RecordingLayer::create("parent", &log_, 0, false);
    parent->addChild(RecordingLayer::create("child", &log_, 0, false));
    scene_->addChild(parent);
    layer("sibling", 0, false);
    tap();
    EXPECT_EQ(log_, (Log{"sibling:began", "child:began", "parent:began"}));
    // Leaving unregisters.
    log_.clear();
    parent->removeFromParentAndCleanup(true);
    tap();
    EXPECT_EQ(log_, (Log{"sibling:began"}));
}

TEST_F(TouchDispatcherTest, AHandlerRemovedDuringDispatchIsNotCalledAndNothingBreaks) {
    RecordingLayer* victim = layer("victim", 0, true);
    RecordingLayer* remover = layer("remover", 0, false);
    // At equal priority the newer remover is served before victim, so victim is taken out while it
    // still waits its turn in the running dispatch. The remover also leaves from inside its own
    // callback.
    remover->onBegan = [&](Touch*) {
        victim->removeFromParentAndCleanup(true);
        remover->removeFromParentAndCleanup(true);
    };
    RecordingLayer* added = nullptr;
    RecordingLayer* adder = layer("adder", -1, false);
    adder->onBegan = [&](Touch*) {
        // Priority -5 would come before adder at -1, yet this layer must stay out of the log of
        // the current tap. On the second tap it claims and swallows the touch, so adder is not
        // reached.
        if (!added) added = layer("added", -5, true);
    };
    tap();
    EXPECT_EQ(log_, (Log{"adder:began", "remover:began"}));
    step(0.016f);  // the removed layers are freed here
    log_.clear();
    tap();
    // A handler added during a dispatch serves from the next touch on.
    EXPECT_EQ(log_, (Log{"added:began", "added:ended"}));
}

TEST_F(TouchDispatcherTest, OnlyTheClaimerGetsMovesEndAndCancel) {
    layer("bottom", 0, false);
    layer("claimer", 0, true, false);
    layer("top", 0, false);
    touchDown({5, 5});
    touchMove({6, 6});
    touchUp({7, 7});
    touchDown({5, 5}, 1);
    touchCancel({5, 5}, 1);
    EXPECT_EQ(log_, (Log{"top:began", "claimer:began", "bottom:began", "claimer:moved", "claimer:ended", "top:began",
                         "claimer:began", "bottom:began", "claimer:cancelled"}));
}

TEST_F(TouchDispatcherTest, SwallowingChangedOnARunningLayerTakesEffectInPlace) {
    layer("older");
    coretest::RecordingLayer* newer = layer("newer");
    newer->setSwallowsTouches(false);
    tap();
    EXPECT_EQ(log_, (Log{"newer:began", "older:began", "newer:ended", "older:ended"}))
        << "the newer layer keeps being served first, and now lets the touch through";
}

TEST_F(TouchDispatcherTest, ManyHandlersLeavingAtOnceLeaveTheRestInTheirOrder) {
    std::vector<RecordingLayer*> layers;
    for (int i = 0; i < 60; ++i) layers.push_back(layer("l" + std::to_string(i), 0, false));
    // This leaves l57, l58 and l59, the three newest of the sixty.
    for (int i = 0; i < 57; ++i) layers[static_cast<size_t>(i)]->removeFromParentAndCleanup(true);
    EXPECT_EQ(touches().handlerCount(), 3u);
    layer("again", 0, false);
    // Before this the serving order is again, l59, l58, l57. Priority -1 lifts l57 from last to
    // first, and the other three keep their newest-first order.
    touches().setPriority(-1, layers[57]);
    tap();
    EXPECT_EQ(log_, (Log{"l57:began", "again:began", "l59:began", "l58:began"}));
    EXPECT_EQ(touches().handlerCount(), 4u);
}
