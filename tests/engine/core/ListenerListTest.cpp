/*
 * Exercises a listener list whose members come and go while it is being called. Adding a listener
 * returns a Subscription that keeps it registered; cancelling or destroying that handle takes the
 * listener out. The tests therefore hold each handle in a variable and log calls by name, so the
 * log shows who was reached and in what order.
 */
#include "engine/core/ListenerList.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Calls = std::vector<std::string>;

class ListenerListTest : public ::testing::Test {
protected:
    ListenerList<bool(int)> list;
    Calls calls;

    // Calls the listeners in turn with the value until one returns true, and reports whether one
    // did.
    bool round(int value = 0) {
        return list.visitUntil([value](const auto& listener) { return listener(value); });
    }
};

TEST_F(ListenerListTest, ListenerCancelledByAnEarlierOneInTheSameRoundIsNotCalled) {
    // Declared before the first listener, whose callback refers to it, and filled in once the
    // second is added.
    Subscription second;
    const auto first = list.add([&](int) {
        calls.push_back("first");
        second.cancel();
        return false;
    });
    second = list.add([&](int) {
        calls.push_back("second");
        return false;
    });
    const auto third = list.add([&](int) {
        calls.push_back("third");
        return false;
    });
    round();
    round();
    EXPECT_EQ(calls, (Calls{"first", "third", "first", "third"}));
}

TEST_F(ListenerListTest, ListenerDroppedByAnEarlierOneInTheSameRoundIsNotCalled) {
    auto second = std::make_unique<Subscription>();
    const auto first = list.add([&](int) {
        calls.push_back("first");
        second.reset();
        return false;
    });
    *second = list.add([&](int) {
        calls.push_back("second");
        return false;
    });
    round();
    EXPECT_EQ(calls, (Calls{"first"}));
}

TEST_F(ListenerListTest, ListenerThatCancelsItselfFinishesWithWhatItCaptured) {
    auto text = std::make_shared<std::string>("still here");
    Subscription self;
    // The text is captured by value, so after the reset below the listener holds the only
    // reference. Reading it after cancel() works only if the list keeps a running callback alive
    // until it returns.
    self = list.add([&, text](int) {
        self.cancel();
        calls.push_back(*text);
        return false;
    });
    text.reset();
    round();
    round();
    EXPECT_EQ(calls, (Calls{"still here"}));
    EXPECT_TRUE(list.empty());
}

TEST_F(ListenerListTest, ListenerAddedDuringARoundWaitsForTheNext) {
    Subscription added;
    const auto first = list.add([&](int value) {
        calls.push_back("first " + std::to_string(value));
        // Without this check each round would add another listener. Round 1 adds it without
        // calling it, and round 2 calls both.
        if (!added.isActive())
            added = list.add([&](int v) {
                calls.push_back("added " + std::to_string(v));
                return false;
            });
        return false;
    });
    round(1);
    round(2);
    EXPECT_EQ(calls, (Calls{"first 1", "first 2", "added 2"}));
}

TEST_F(ListenerListTest, RoundStopsAtTheListenerThatReturnsTrueAndDroppedHandlesLeave) {
    auto first = list.add([&](int value) {
        calls.push_back("first");
        return value == 1;
    });
    const auto second = list.add([&](int) {
        calls.push_back("second");
        return false;
    });
    // The value 1 makes the first listener return true, so the second is not reached. With 0 both
    // run.
    EXPECT_TRUE(round(1));
    EXPECT_FALSE(round(0));
    { const Subscription gone = std::move(first); }
    // The first handle has gone with its block, so nothing stops this round and only the second
    // listener logs.
    EXPECT_FALSE(round(1));
    EXPECT_EQ(calls, (Calls{"first", "first", "second", "second"}));
}

TEST(ListenerListLifetime, SubscriptionOutlivesItsList) {
    auto held = std::make_shared<int>(0);
    Subscription subscription;
    {
        ListenerList<void()> list;
        subscription = list.add([held] {});
        EXPECT_TRUE(subscription.isActive());
    }
    EXPECT_FALSE(subscription.isActive());
    // One reference left means the list destroyed its callback, although the subscription still
    // exists.
    EXPECT_EQ(held.use_count(), 1);
    subscription.cancel();
}

} // namespace
} // namespace engine
