/*
 * Sets up the engine's shared services, runs its frames and tears everything down. The constructor
 * publishes the instance through current_ and resets time, random numbers, input and the main
 * thread queue. RunFrame then drives the clock, hooks, world and tasks in a fixed order, and
 * application events go to components through RunGuarded. The destructor unwinds in an order that
 * keeps Current() usable until the end.
 */
#include "engine/core/Engine.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Guard.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/UIInput.h"
#include "engine/core/WorkerPool.h"

namespace engine {

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<FixedStepClock>()) {
    // Thrown before current_ is assigned, so the engine already running stays current.
    if (current_) throw std::logic_error("an Engine is already running");
    current_ = this;
    Time::Reset(clock_.get());
    // The seed choice depends on whether the clock is a FixedStepClock.
    Random::InitState(
        Random::StartSeed(dynamic_cast<const FixedStepClock*>(clock_.get()) != nullptr));
    Input::Reset();
    UIInput::Reset();
    MainThreadQueue::BindToCurrentThread();
}

Engine::~Engine() {
    // Objects go first, while tasks and current_ still exist, since their teardown callbacks may
    // use both.
    world_.DestroyAll();
    tasks_.StopEverything();
    shutdownHooks_.Run();
    // Work still in flight must not land in the next engine's queue.
    WorkerPool::WaitIdle();
    MainThreadQueue::Clear();
    Time::Reset(nullptr);
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("no Engine is running");
    return *current_;
}

void Engine::RunFrame() {
    // A component callback could call back into RunFrame; a nested frame would advance the clock
    // and run updates in the middle of a phase.
    if (inFrame_) {
        Log::Error("RunFrame called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    Time::BeginFrame(clock_->BeginFrame());
    clockHooks_.Run();
    MainThreadQueue::Drain();
    Input::BeginFrame();
    UIInput::BeginFrame();
    inputHooks_.Run();
    UIInput::EndInputPhase();
    world_.RunStarts();
    world_.RunUpdates();
    tasks_.ResumeReady();
    tasks_.RunInvokes();
    world_.RunLateUpdates();
    renderHooks_.Run();
    tasks_.ResumeEndOfFrame();
    // Destroys wait until here, so objects destroyed during the frame stay valid through its
    // earlier phases.
    world_.RunDeferredDestroys();
    clock_->EndFrame();
    inFrame_ = false;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void Engine::SendApplicationPause(bool paused) {
    world_.ForEachComponent([paused](Component& c) {
        RunGuarded("OnApplicationPause", &c, [&] { c.OnApplicationPause(paused); });
    });
}

void Engine::SendApplicationFocus(bool focused) {
    world_.ForEachComponent([focused](Component& c) {
        RunGuarded("OnApplicationFocus", &c, [&] { c.OnApplicationFocus(focused); });
    });
}

void Engine::SendApplicationQuit() {
    world_.ForEachComponent(
        [](Component& c) { RunGuarded("OnApplicationQuit", &c, [&] { c.OnApplicationQuit(); }); });
}

}  // namespace engine
