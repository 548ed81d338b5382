/*
 * Checks which observers a post reaches, by name and by sender, and what becomes of a post when
 * observers are removed, added or destroyed around it. Listeners count their calls, so a test
 * registers some, posts and compares counts. The center is one shared instance, which the fixture
 * empties after each test.
 */
#include "engine/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"

using namespace eng;

namespace {
struct Listener : Ref {
    Listener() = default;
    int heard = 0;
    Ref* lastObject = nullptr;
    bool removeSelf = false;
    void onNote(Ref* o) {
        ++heard;
        lastObject = o;
        if (removeSelf) NotificationCenter::getInstance().removeObserver(this, "note");
    }
};
}  // namespace

class NotificationCenterTest : public ::testing::Test {
protected:
    // Some callables here capture a test's locals by reference; left registered, they would write
    // to dead stack memory on a later post.
    void TearDown() override { NotificationCenter::getInstance().removeAll(); }
    NotificationCenter& nc = NotificationCenter::getInstance();
};

TEST_F(NotificationCenterTest, ObserversHearTheirNameAndObjectFilter) {
    Listener any, filtered, other;
    Listener sender;
    nc.addObserver(&any, callfuncO_selector(Listener::onNote), "note");
    nc.addObserver(&any, callfuncO_selector(Listener::onNote), "note");  // not doubled
    nc.addObserver(&filtered, callfuncO_selector(Listener::onNote), "note", &sender);
    nc.addObserver(&other, callfuncO_selector(Listener::onNote), "other");
    nc.postNotification("note");
    nc.postNotification("note", &sender);
    // The first listener has no object filter and hears both posts, once each despite the double
    // registration; the filtered one misses the first post, which carries no sender.
    EXPECT_EQ(any.heard, 2);
    EXPECT_EQ(any.lastObject, &sender);
    EXPECT_EQ(filtered.heard, 1);
    EXPECT_EQ(other.heard, 0);

    nc.removeObserver(&any, "note");
    nc.postNotification("note", &sender);
    EXPECT_EQ(any.heard, 2);
    EXPECT_EQ(nc.removeAllObservers(&filtered), 1);
    EXPECT_EQ(nc.observerCount(), 1u);
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfOrOthersDuringAPostIsSafe) {
    Listener first, second;
    first.removeSelf = true;
    nc.addObserver(&first, callfuncO_selector(Listener::onNote), "note");
    nc.addObserver(&second, callfuncO_selector(Listener::onNote), "note");
    int calls = 0;
    int key = 0;
    // A callable that removes a later observer and adds a new one mid-post.
    nc.addObserver(
        &key,
        [&](Ref*) {
            ++calls;
            nc.removeAllObservers(&second);
            nc.addObserver(
                &key, [&](Ref*) { calls += 100; }, "note");
        },
        "note");
    nc.postNotification("note");
    EXPECT_EQ(first.heard, 1);
    // The second listener registered ahead of the callable, so it had heard this post before the
    // callable removed it.
    EXPECT_EQ(second.heard, 1);
    EXPECT_EQ(calls, 1);  // the observer added during the post hears the next one
    nc.postNotification("note");
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 1);
    // 1 from the first post, 1 from the callable running again and 100 from the one it added: at
    // least 102.
    EXPECT_GE(calls, 102);
}

TEST_F(NotificationCenterTest, ObserverDestroyedWithoutRemovingItselfIsNeverCalled) {
    // A screen that registered and was then freed (say, it left the scene before it got
    // round to removing itself) must not be called by the next post.
    auto* gone = new Listener();
    int keyCalls = 0;
    nc.addObserver(gone, callfuncO_selector(Listener::onNote), "note");
    nc.addObserver(
        gone, [&keyCalls](Ref*) { ++keyCalls; }, "note");
    Listener stays;
    nc.addObserver(&stays, callfuncO_selector(Listener::onNote), "note");
    gone->release();
    // The release drops the last reference; both registrations, selector and callable, go with the
    // object, and only the remaining listener is counted.
    EXPECT_EQ(nc.observerCount(), 1u);
    nc.postNotification("note");
    EXPECT_EQ(stays.heard, 1);
    EXPECT_EQ(keyCalls, 0);
}
