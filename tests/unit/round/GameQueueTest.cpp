/*
 * Tests a queue of fixed length whose push answers the entry it had to drop, or null if there was
 * room. The queue holds a reference to each entry and hands a dropped one to the release pool,
 * which lets go at the next Director step. A caller can therefore use the dropped entry until the
 * frame ends.
 */
#include "round/GameQueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace {

class GameQueueTest : public ::testing::Test {
protected:
    void TearDown() override { eng::Director::getInstance()->reset(); }
};

TEST_F(GameQueueTest, SixthPushOntoLengthFiveAnswersTheFirst) {
    eng::RefPtr<GameQueue> q(GameQueue::create(5));
    std::vector<eng::RefPtr<eng::Node>> nodes;
    for (int i = 0; i < 6; ++i) nodes.emplace_back(eng::Node::create());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(q->push(nodes[static_cast<size_t>(i)]), nullptr);
    EXPECT_EQ(q->push(nodes[5]), nodes[0].get());
    ASSERT_EQ(q->getQueueArr().size(), 5u);
    EXPECT_EQ(q->getQueueArr().front().get(), nodes[1].get());
    EXPECT_EQ(q->getQueueLength(), 5);
    // pop also takes the oldest entry, now the second node.
    EXPECT_EQ(q->pop(), nodes[1].get());
    EXPECT_EQ(q->getQueueArr().size(), 4u);
}

TEST_F(GameQueueTest, PushingNoObjectChangesNothing) {
    eng::RefPtr<GameQueue> q(GameQueue::create(2));
    EXPECT_EQ(q->push(nullptr), nullptr);
    EXPECT_TRUE(q->getQueueArr().empty());
}

TEST_F(GameQueueTest, DroppedEntrySurvivesUntilTheEndOfTheFrame) {
    eng::RefPtr<GameQueue> q(GameQueue::create(1));
    eng::Node* first = eng::Node::create();
    q->push(first);
    eng::Director::getInstance()->step(0);  // the pool lets go of `first`; the queue holds it
    EXPECT_EQ(first->getReferenceCount(), 1u);
    eng::Ref* dropped = q->push(eng::Node::create());
    ASSERT_EQ(dropped, first);
    EXPECT_EQ(dropped->getReferenceCount(), 1u) << "held by the release pool only";
    // This handle has to be taken before the step; without it the pool's release would free the
    // node.
    eng::RefPtr<eng::Ref> kept(dropped);
    eng::Director::getInstance()->step(0);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

}  // namespace
