#pragma once

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/World.h"

namespace engine {

// The frame loop and owner of everything that lives in it. One Engine exists at a time (tests make
// one per test); GameObject, Time, SceneManager and the task calls reach it through Current().
//
// RunFrame runs, in order: advance the clocks (then the clock hooks: the audio clock); drain the
// MainThreadQueue; input (keys, then the input hooks, where the event system takes the interface's
// injected events); Start of new components; Update; resumption of tasks whose wait is over and due
// Invoke calls; LateUpdate; the render hooks (layout, meshes, drawing); end-of-frame waits;
// deferred destroys and scene loads; pacing by the clock.
class Engine {
  public:
    // Without a clock the engine runs on a FixedStepClock of 1/60 s.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    // Destroys every object (OnDisable, OnDestroy) and stops every task.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; throws std::logic_error when there is none.
    static Engine& Current();
    static bool Exists() { return current_ != nullptr; }

    void RunFrame();
    void RunFrames(int count);

    // Application events, delivered to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Filled by the window and interface layers.
    FrameHooks& InputHooks() { return inputHooks_; }
    FrameHooks& RenderHooks() { return renderHooks_; }
    // Services that follow the engine's clock (the audio mixer) step here, right after the clocks
    // advance, so the frame's updates see them at the frame's time.
    FrameHooks& ClockHooks() { return clockHooks_; }
    // Run once as the engine goes, after every object was destroyed: per-engine services close.
    FrameHooks& ShutdownHooks() { return shutdownHooks_; }

    Clock& clock() { return *clock_; }
    World& world() { return world_; }
    TaskScheduler& tasks() { return tasks_; }

  private:
    static inline Engine* current_ = nullptr;

    std::unique_ptr<Clock> clock_;
    TaskScheduler tasks_;
    World world_;
    FrameHooks inputHooks_;
    FrameHooks renderHooks_;
    FrameHooks clockHooks_;
    FrameHooks shutdownHooks_;
    bool inFrame_ = false;
};

}  // namespace engine
