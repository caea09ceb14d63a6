#pragma once

#include <bitset>

#include "engine/core/KeyCode.h"

namespace engine {

// Key state behind Input: this frame's view and the events injected for the next one.
struct InputState {
    std::bitset<kKeyCodeCount> down, up, held;
    std::bitset<kKeyCodeCount> injectedDown, injectedUp;
};

// Keyboard state as of the frame's input phase. Key events are injected (by the window layer or a
// test) and become visible in the next input phase; every injected press counts as a key going
// down, so the window layer leaves out its auto-repeat events. Main thread only.
class Input {
  public:
    // The key went down in this frame.
    static bool GetKeyDown(KeyCode key) { return Test(state_.down, key); }
    // The key went up in this frame.
    static bool GetKeyUp(KeyCode key) { return Test(state_.up, key); }
    // The key is held.
    static bool GetKey(KeyCode key) { return Test(state_.held, key); }
    static bool anyKeyDown() { return state_.down.any(); }

    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);

  private:
    friend class Engine;
    using Keys = std::bitset<kKeyCodeCount>;

    static bool Test(const Keys& keys, KeyCode key);
    static void Reset() { state_ = InputState{}; }
    // Turns the injected events into this frame's state.
    static void BeginFrame();

    static inline InputState state_;
};

}  // namespace engine
