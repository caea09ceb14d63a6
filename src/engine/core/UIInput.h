#pragma once

#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// One pointer event for the interface, in screen pixels from the bottom-left corner.
struct PointerInput {
    enum class Kind { Press, Move, Release, Scroll };
    Kind kind = Kind::Move;
    int pointerId = 0;
    Vector2 position;
    Vector2 scrollDelta;
};

// One keyboard event for the interface: a key that went down, or typed text (key None).
struct KeyboardInput {
    KeyCode key = KeyCode::None;
    std::string text;
};

// Pointer and keyboard input of the interface. The window layer, tests and scripts inject
// events; in the next input phase the event system takes them (TakeEvents) as this frame's
// events, in the order injected, and handles them. What no event system took by the end of the
// input phase is dropped. Negative pointer ids are the mouse, which keeps hovering after
// its button goes up; ids from 0 are fingers, gone when lifted. Main thread only; no window
// needed.
class UIInput {
  public:
    static constexpr int kMousePointerId = -1;

    static void InjectPress(int pointerId, Vector2 position);
    static void InjectMove(int pointerId, Vector2 position);
    static void InjectRelease(int pointerId, Vector2 position);
    // The mouse wheel over `position`; y up is away from the user.
    static void InjectScroll(Vector2 position, Vector2 delta);
    static void InjectText(std::string text);
    static void InjectKey(KeyCode key);

    // Makes the events injected so far this frame's events; the event system's input hook calls
    // it, after the window has pumped.
    static void TakeEvents();
    static const std::vector<PointerInput>& pointerEvents() { return frame_.pointers; }
    static const std::vector<KeyboardInput>& keyboardEvents() { return frame_.keys; }

    // Set while a text field is being edited, so the window turns on the system's text input.
    static bool textInputWanted() { return textInputWanted_; }
    static void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }

  private:
    friend class Engine;
    struct Events {
        std::vector<PointerInput> pointers;
        std::vector<KeyboardInput> keys;
    };

    static void Reset();
    // Forgets the last frame's events.
    static void BeginFrame() { frame_ = {}; }
    // Drops what was injected before the input phase and not taken.
    static void EndInputPhase() { pending_ = {}; }

    static inline Events pending_;
    static inline Events frame_;
    static inline bool textInputWanted_ = false;
};

}  // namespace engine
