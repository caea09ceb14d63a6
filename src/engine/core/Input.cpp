#include "engine/core/Input.h"

namespace engine {

namespace {

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

bool Valid(KeyCode key) {
    return static_cast<int32_t>(key) > 0 && static_cast<int32_t>(key) < kKeyCodeCount;
}

}  // namespace

bool Input::Test(const Keys& keys, KeyCode key) {
    return Valid(key) && keys.test(Index(key));
}

void Input::InjectKeyDown(KeyCode key) {
    if (Valid(key)) state_.injectedDown.set(Index(key));
}

void Input::InjectKeyUp(KeyCode key) {
    if (Valid(key)) state_.injectedUp.set(Index(key));
}

void Input::BeginFrame() {
    state_.down = state_.injectedDown;
    state_.held |= state_.injectedDown;
    // A key pressed and released between two frames still counts as down in this one.
    state_.up = state_.injectedUp & (state_.held | state_.down);
    state_.held &= ~state_.injectedUp;
    state_.injectedDown.reset();
    state_.injectedUp.reset();
}

}  // namespace engine
