/*
 * Tests the list of callbacks behind UI events: call order, removal by handle, and changes made
 * while the event is running. Each test registers lambdas that record into a local variable,
 * invokes the event and compares the record. AddListener returns the handle that RemoveListener
 * takes, and a handle of 0 means nothing was registered. The tests that edit the list from inside
 * a listener fix the rule that removal acts at once, even on a call already under way, while
 * additions wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIEvent.h"

namespace {

using engine::UIEvent;

TEST(UIEvent, ListenersRunInOrderWithTheValues) {
    UIEvent<int, std::string> event;
    std::vector<std::string> calls;
    // Takes the string by value, so each listener has its own copy and cannot disturb what the
    // next one receives.
    event.AddListener([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    event.AddListener([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Invoke(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x"}));
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST(UIEvent, HandlesRemoveOneRegistrationAndUnknownOnesNothing) {
    UIEvent<> event;
    int a = 0, b = 0;
    auto first = event.AddListener([&] { ++a; });
    event.AddListener([&] { ++b; });
    EXPECT_NE(first, 0u);
    // A null callback is refused with handle 0 and does not count as a listener.
    EXPECT_EQ(event.AddListener(nullptr), 0u);
    event.RemoveListener(first);
    // Removing the same handle twice must do nothing the second time; in particular it must not
    // take out the other listener, which still runs once below.
    event.RemoveListener(first);
    event.RemoveListener(12345);
    event.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.listenerCount(), 1);
}

// A listener changing the list while the event runs: removed ones that have not run are
// skipped, the one removing itself finishes, added ones wait for the next Invoke.
TEST(UIEvent, ChangesDuringInvokeAreSafe) {
    UIEvent<> event;
    std::vector<std::string> calls;
    // Declared ahead of the lambdas and captured by reference, because AddListener returns a
    // handle only after the lambda has been built. Both are filled in before Invoke reads them.
    UIEvent<>::Handle self = 0, later = 0;
    self = event.AddListener([&] {
        calls.push_back("self");
        event.RemoveListener(self);
        event.RemoveListener(later);
        event.AddListener([&] { calls.push_back("added"); });
        // Still uses the lambda's captures after its own removal, so the event must keep a running
        // callback alive until it returns.
        calls.push_back("self after removal");
    });
    later = event.AddListener([&] { calls.push_back("later"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "self after removal"}));
    calls.clear();
    // Of the three listeners only the added one is left, so it runs alone now although the first
    // Invoke passed it over.
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(UIEvent, NestedInvokeSeesRemovalsOfTheOuterOne) {
    UIEvent<int> event;
    std::vector<int> calls;
    UIEvent<int>::Handle second = 0;
    event.AddListener([&](int depth) {
        calls.push_back(depth);
        // Limits the recursion to one level: the nested call passes 1 and does not invoke again.
        if (depth == 0) {
            event.Invoke(1);
            event.RemoveListener(second);
        }
    });
    second = event.AddListener([&](int depth) { calls.push_back(10 + depth); });
    // Call by call: the first listener logs 0 and invokes with 1, which logs 1 and then 11. It
    // then removes the second listener, so the outer call never logs 10.
    event.Invoke(0);
    // The nested call ran both; the outer one then skipped the removed second listener.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 11}));
    EXPECT_EQ(event.listenerCount(), 1);
}

TEST(UIEvent, RemoveListenersIfAndRemoveAll) {
    UIEvent<> event;
    int n = 0;
    // The amounts 1, 10 and 100 differ, so a wrong total would tell which listener had survived
    // its removal.
    event.AddListener([&] { n += 1; });
    event.AddListener([&] { n += 10; });
    EXPECT_EQ(event.RemoveListenersIf([](const UIEvent<>::Listener&) { return true; }), 2);
    event.AddListener([&] { n += 100; });
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(n, 0);
    EXPECT_EQ(event.listenerCount(), 0);
}

}  // namespace
