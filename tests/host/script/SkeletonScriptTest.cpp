/*
 * Plays a skeleton animation through the Lua bindings and checks the callbacks that come back,
 * including one that raises. Lua sets the callbacks and starts the track, C++ then steps time
 * forward by hand, and a second Lua chunk reads what was collected in the global `heard`.
 */
#include <gtest/gtest.h>

#include "ScriptHost.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRig.h"

namespace {

using SkeletonScripts = scripttest::ScriptHost;

// Callbacks set from Lua get the shared entry and the event's values; one that raises is
// logged and the state goes on.
TEST_F(SkeletonScripts, ScriptsPlayAnimationsAndHearTheirCallbacks) {
    auto* unit = engine::GameObject::Create("unit")->AddComponent<engine::SkeletonAnimation>();
    unit->SetSkeletonData(skeleton_test::LoadRig());
    ASSERT_TRUE(Run(R"lua(
        local unit = Engine.GameObject.Find("unit"):GetComponent(SkeletonAnimation)
        local state = unit.AnimationState
        heard = {}
        state.onEvent = function(entry, name, i, f, s)
            heard[#heard + 1] = entry.animationName .. " " .. name .. " " .. i
        end
        local entry = state:SetAnimation(0, "swing", false)
        entry.onComplete = function() error("boom") end
        state.onEnd = function(e) heard[#heard + 1] = "end " .. e.animationName end
        assert(state:SetAnimation(1, "missing", true) == nil)
        assert(entry.loop == false and entry.trackIndex == 0)
    )lua"));
    unit->Step(1.5f);
    // The expected list closes with "end swing" after two hits, so the tracks are cleared only
    // after the step that plays them. The step of 0 adds no animation time.
    unit->GetAnimationState()->ClearTracks();
    unit->Step(0);
    EXPECT_TRUE(Run(R"lua(
        assert(#heard == 3, #heard)
        assert(heard[1] == "swing hit 3" and heard[2] == "swing hit 7" and heard[3] == "end swing")
    )lua"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
}

}  // namespace
