/*
 * Checks that coroutines can be started and stopped through static calls with no owner object of
 * the caller's own. Run makes a host component on its game object when there is none, and the
 * tests then drive the engine frame by frame and watch counters that the coroutines raise. The
 * host is shared state: it outlives a scene load, and a destroyed one is replaced by the next Run.
 */
#include "host/boot/Coroutines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {

using host::Coroutines;

// Adds one to steps before each wait and once more at the end, so frames = 2 gives 1 at the start,
// then 2, then 3. The counter is held by reference and must outlive the task.
engine::Task CountFrames(int& steps, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++steps;
        co_await engine::NextFrame{};
    }
    ++steps;
}

class CoroutinesTest : public ::testing::Test {
  protected:
    engine::Engine engine;
};

TEST_F(CoroutinesTest, StopsBeforeAnyRunCreateNothing) {
    Coroutines::StopAll();
    Coroutines::StopCoroutine(engine::TaskHandle{});
    EXPECT_EQ(Coroutines::Host(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("COROUTINES"), nullptr);
}

TEST_F(CoroutinesTest, RunMakesTheHiddenSurvivingHostAndStepsAtOnce) {
    int steps = 0;
    auto handle = Coroutines::Run(CountFrames(steps, 2));
    EXPECT_EQ(steps, 1);
    auto* host = Coroutines::Host();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->name(), "COROUTINES");
    EXPECT_EQ(host->gameObject()->hideFlags(), engine::HideFlags::HideAndDontSave);

    engine::SceneManager::LoadScene("next", nullptr);
    // Two frames finish the task's two waits; the third shows that a finished task adds nothing
    // more.
    engine.RunFrames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(engine::Component::IsRunning(handle));
    EXPECT_EQ(Coroutines::Host(), host);
}

TEST_F(CoroutinesTest, StopByHandleAndStopAll) {
    int a = 0, b = 0;
    auto first = Coroutines::Run(CountFrames(a, 10));
    Coroutines::Run(CountFrames(b, 10));
    Coroutines::StopCoroutine(first);
    engine.RunFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    Coroutines::StopAll();
    engine.RunFrames(2);
    EXPECT_EQ(b, 3);
}

TEST_F(CoroutinesTest, ADestroyedHostIsMadeAnewAndItsTasksAreGone) {
    int old = 0, fresh = 0;
    Coroutines::Run(CountFrames(old, 10));
    engine::Object::Destroy(Coroutines::Host()->gameObject());
    engine.RunFrame();
    EXPECT_EQ(Coroutines::Host(), nullptr);

    Coroutines::Run(CountFrames(fresh, 10));
    ASSERT_NE(Coroutines::Host(), nullptr);
    // Sampled after the frame that destroyed the host, so a step made during that frame does not
    // count against the check.
    int oldSteps = old;
    engine.RunFrames(2);
    EXPECT_EQ(old, oldSteps);
    EXPECT_EQ(fresh, 3);
}

}  // namespace
