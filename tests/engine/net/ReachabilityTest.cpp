/*
 * Checks that reachability is read from the "net.reachability" setting at each call, with the
 * local area network as the answer for a missing or unknown value.
 */
#include "engine/net/Reachability.h"

#include <gtest/gtest.h>

#include "engine/core/Settings.h"

namespace {

using engine::NetworkReachability;

TEST(Reachability, FollowsTheSettingAtEveryCall) {
    struct Case {
        const char* value;
        NetworkReachability expected;
    };
    constexpr Case cases[] = {
        {"none", NetworkReachability::None},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
        {"lan", NetworkReachability::ReachableViaLocalAreaNetwork},
        {"satellite", NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    // Settings are global, so they are cleared here to reach the default and again at the end for
    // later tests.
    engine::Settings::Clear();
    EXPECT_EQ(engine::Reachability::Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    for (const auto& c : cases) {
        engine::Settings::Set("net.reachability", c.value);
        EXPECT_EQ(engine::Reachability::Current(), c.expected) << c.value;
    }
    engine::Settings::Clear();
}

}  // namespace
