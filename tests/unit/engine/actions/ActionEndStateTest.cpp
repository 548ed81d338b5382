// Every action ends exactly on its end state, whatever frame lengths carried it there.
#include <functional>
#include <string>

#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "support/CoreTestSupport.h"

using namespace eng;

namespace {

// The progress actions reach a percentage through ProgressTarget, which a plain Node lacks. The
// other rows use this node too, so one test body serves the whole table.
class ProgressNode : public Node, public ProgressTarget {
public:
    ENG_CREATE_FUNC(ProgressNode)
    void setPercentage(float p) override { percentage_ = p; }
    float getPercentage() const override { return percentage_; }

private:
    float percentage_ = 0;
};

// make builds a new action for each run, because an action carries its own progress; check
// compares the node with the end state.
struct EndCase {
    const char* name;
    std::function<Action*()> make;
    std::function<void(Node*)> check;
};

// None of these is a neutral 0 or 1, so a relative action that ignored its start would be caught.
// 0.1f, 0.3f and 0.7f have no exact binary form, so rounding shows up as well.
void startNode(Node* n) {
    n->setPosition(0.1f, 0.3f);
    n->setScale(0.7f);
    n->setRotation(12.5f);
    n->setOpacity(200);
    n->setColor({10, 20, 30});
}

// The checks on floats use EXPECT_EQ, not a tolerance: being off by the last bit fails. Expected
// values of relative actions are spelled as start plus or times the change, so they round as a
// single operation would.
const EndCase kEndCases[] = {
    {"MoveTo",
     [] {
         return MoveTo::create(0.5f, {10.3f, -7.1f});
     },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10.3f, -7.1f)); }},
    {"MoveBy",
     [] {
         // Summing a small move per frame would gather rounding errors; the end has to equal one
         // addition, 0.1f + 41 and 0.3f - 3.
         return MoveBy::create(0.5f, {41, -3});
     },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f + 41, 0.3f - 3)); }},
    {"ScaleTo", [] { return ScaleTo::create(0.1f, 0.95f); },
     [](Node* n) {
         EXPECT_EQ(n->getScaleX(), 0.95f);
         EXPECT_EQ(n->getScaleY(), 0.95f);
     }},
    {"ScaleBy", [] { return ScaleBy::create(0.2f, 1.1f, 0.9f); },
     [](Node* n) {
         EXPECT_EQ(n->getScaleX(), 0.7f * 1.1f);
         EXPECT_EQ(n->getScaleY(), 0.7f * 0.9f);
     }},
    {"RotateTo", [] { return RotateTo::create(0.2f, -30); }, [](Node* n) { EXPECT_EQ(n->getRotation(), -30); }},
    {"RotateBy", [] { return RotateBy::create(0.3f, 360); }, [](Node* n) { EXPECT_EQ(n->getRotation(), 12.5f + 360); }},
    {"FadeTo", [] { return FadeTo::create(0.4f, 77); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
    {"FadeIn", [] { return FadeIn::create(0.4f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
    {"FadeOut", [] { return FadeOut::create(0.4f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
    {"TintTo", [] { return TintTo::create(0.4f, 255, 0, 180); },
     [](Node* n) {
         EXPECT_EQ(n->getColor(), (Color3B{255, 0, 180}));
     }},
    {"TintBy clamps", [] { return TintBy::create(0.4f, 250, -50, 5); },
     [](Node* n) {
         // From the start colour 10, 20, 30: 10 + 250 = 260 is held at 255, 20 - 50 = -30 at 0,
         // and 30 + 5 = 35 fits.
         EXPECT_EQ(n->getColor(), (Color3B{255, 0, 35}));
     }},
    {"JumpTo",
     [] {
         // Height 30 and three jumps shape the way there; nothing of the arc may be left in y at
         // the end.
         return JumpTo::create(0.6f, {50.5f, 20.25f}, 30, 3);
     },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(50.5f, 20.25f)); }},
    {"JumpBy",
     [] {
         return JumpBy::create(0.6f, {-5, 0}, 30, 2);
     },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f - 5, 0.3f)); }},
    {"EaseBackOut(MoveTo)",
     [] {
         // A back ease runs past its target on the way, yet has to land on the inner action's
         // exact end.
         return EaseBackOut::create(MoveTo::create(0.3f, {3.3f, 4.4f}));
     },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3.3f, 4.4f)); }},
    {"EaseBackInOut(RotateTo)", [] { return EaseBackInOut::create(RotateTo::create(0.3f, 33.3f)); },
     [](Node* n) { EXPECT_EQ(n->getRotation(), 33.3f); }},
    {"EaseBounceOut(ScaleTo)", [] { return EaseBounceOut::create(ScaleTo::create(0.3f, 1.3f)); },
     [](Node* n) { EXPECT_EQ(n->getScaleX(), 1.3f); }},
    {"EaseBounceIn(FadeTo)", [] { return EaseBounceIn::create(FadeTo::create(0.3f, 1)); },
     [](Node* n) { EXPECT_EQ(n->getOpacity(), 1); }},
    {"EaseIn(MoveTo)",
     [] {
         return EaseIn::create(MoveTo::create(0.3f, {7, 7}), 2.5f);
     },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7, 7)); }},
    {"EaseInOut(ScaleTo)", [] { return EaseInOut::create(ScaleTo::create(0.3f, 0.6f), 3); },
     [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.6f); }},
    {"EaseSineOut(MoveTo)",
     [] {
         return EaseSineOut::create(MoveTo::create(0.3f, {1.7f, 0}));
     },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1.7f, 0)); }},
    {"Sequence of moves",
     [] {
         // The second move starts where the first one ends, so startNode's position drops out: 9 +
         // 1 = 10 and 9 - 9 = 0.
         return Sequence::create(MoveTo::create(0.25f, {9, 9}), MoveBy::create(0.35f, {1, -9}));
     },
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, 0)); }},
    {"Spawn", [] { return Spawn::create(ScaleTo::create(0.2f, 1.2f), FadeTo::create(0.5f, 0)); },
     [](Node* n) {
         // The scale is done at 0.2 s while the fade runs to 0.5 s; its end value has to hold
         // until the spawn is over.
         EXPECT_EQ(n->getScaleX(), 1.2f);
         EXPECT_EQ(n->getOpacity(), 0);
     }},
    {"Repeat of a move by",
     [] {
         return Repeat::create(MoveBy::create(0.1f, {10, 0}), 3);
     },
     [](Node* n) { EXPECT_EQ(n->getPosition().x, 0.1f + 10 + 10 + 10); }},
    {"ProgressTo", [] { return ProgressTo::create(0.3f, 62.5f); },
     [](Node* n) { EXPECT_EQ(dynamic_cast<ProgressNode*>(n)->getPercentage(), 62.5f); }},
    {"ProgressFromTo", [] { return ProgressFromTo::create(0.3f, 100, 12.5f); },
     [](Node* n) { EXPECT_EQ(dynamic_cast<ProgressNode*>(n)->getPercentage(), 12.5f); }},
};

// From frames that cut an action into dozens of steps to one of 5 s that covers the longest
// action, 0.6 s, in a single step.
const float kFrameLengths[] = {1.0f / 60, 0.007f, 1.0f / 30, 0.11f, 0.37f, 5.0f};

// The parameter is a pair: the index of a row in kEndCases and a frame length.
class ActionEndStateTest : public coretest::SceneTest,
                           public ::testing::WithParamInterface<std::tuple<size_t, float>> {};

class ActionCopyTest : public coretest::SceneTest {};

}  // namespace

TEST_P(ActionEndStateTest, EndsExactlyOnItsEndStateWhateverTheFrameLength) {
    const EndCase& c = kEndCases[std::get<0>(GetParam())];
    float dt = std::get<1>(GetParam());
    auto* node = ProgressNode::create();
    scene_->addChild(node);
    // The start values have to be set before the action begins, because relative actions take
    // their start from the node.
    startNode(node);
    node->runAction(c.make());
    // The limit keeps an action that never ends from hanging the run. The slowest pairing, 0.6 s
    // in frames of 0.007 s, needs about 86 steps, well under 200.
    for (int i = 0; i < 200 && node->numberOfRunningActions() > 0; ++i) step(dt);
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
    SCOPED_TRACE(std::string(c.name) + " dt=" + std::to_string(dt));
    c.check(node);
}

// Pairs each row with each frame length. Range leaves out its upper bound, so the size of the
// table is the right end, and a new row is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Table, ActionEndStateTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kEndCases)),
                                            ::testing::ValuesIn(kFrameLengths)));

TEST_F(ActionCopyTest, ClonesRunIndependentlyAndReversesUndo) {
    Node* a = addNode();
    Node* b = addNode();
    // Held by a RefPtr because move is used again, for its reverse, after its own run has ended.
    RefPtr<Sequence> move = Sequence::create(MoveBy::create(0.2f, {41, 0}), ScaleBy::create(0.2f, 2.0f));
    a->runAction(move);
    // Both nodes move at the same time, so the clone needs progress and start values of its own.
    b->runAction(move->clone());
    runFor(0.5f, 1.0f / 60);
    EXPECT_EQ(a->getPosition(), Vec2(41, 0));
    EXPECT_EQ(b->getPosition(), Vec2(41, 0));
    // Takes back both steps: 41 - 41 gives 0, and a scale of 2 halved gives 1. The scale is
    // compared with a tolerance because its inverse factor comes from a division.
    a->runAction(move->reverse());
    runFor(0.5f, 1.0f / 60);
    EXPECT_EQ(a->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(a->getScaleX(), 1.0f);
}

TEST_F(ActionCopyTest, ProgressOnANodeWithoutPercentageLogsAndDoesNothing) {
    captureLog();
    Node* n = addNode();
    n->runAction(ProgressTo::create(0.1f, 50));
    // Covers several frames, yet one line is expected. The action must also finish, or a sequence
    // holding it would be stuck.
    runFor(0.2f, 0.05f);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("ProgressTo"), std::string::npos);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}
