/*
 * Collects input in two stages: the Inject methods append to pending_, and TakeEvents turns that
 * batch into frame_, which the accessors expose. Pointer and keyboard events go to separate lists,
 * so order holds within a list but not between them.
 */
#include "engine/core/UIInput.h"

#include <utility>

namespace engine {

void UIInput::InjectPress(int pointerId, Vector2 position) {
    pending_.pointers.push_back({PointerInput::Kind::Press, pointerId, position, {}});
}

void UIInput::InjectMove(int pointerId, Vector2 position) {
    pending_.pointers.push_back({PointerInput::Kind::Move, pointerId, position, {}});
}

void UIInput::InjectRelease(int pointerId, Vector2 position) {
    pending_.pointers.push_back({PointerInput::Kind::Release, pointerId, position, {}});
}

void UIInput::InjectScroll(Vector2 position, Vector2 delta) {
    pending_.pointers.push_back({PointerInput::Kind::Scroll, kMousePointerId, position, delta});
}

void UIInput::InjectText(std::string text) {
    if (!text.empty()) pending_.keys.push_back({KeyCode::None, std::move(text)});
}

void UIInput::InjectKey(KeyCode key) {
    if (key != KeyCode::None) pending_.keys.push_back({key, {}});
}

void UIInput::Reset() {
    pending_ = {};
    frame_ = {};
    textInputWanted_ = false;
}

void UIInput::TakeEvents() {
    // This replaces the previous batch instead of adding to it, so a repeated call with nothing
    // injected in between leaves frame_ empty.
    frame_ = std::exchange(pending_, {});
}

}  // namespace engine
