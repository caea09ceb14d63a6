#pragma once

#include <memory>

#include "engine/tween/Tweener.h"

namespace host {

inline constexpr const char* kFromEndValue =
    "Plays from the end value to the value found at start.";
inline constexpr const char* kFromEndValueRelative =
    "Plays from the end value (an offset when relative) to the start.";

// From() and From(relative) of every tweener. A typed tweener registers them again beside its
// From(value): its own From hides the base's, for scripts as in C++.
template <class T>
std::shared_ptr<T> FromEndValue(const std::shared_ptr<T>& t) {
    t->engine::Tweener::From();
    return t;
}

template <class T>
std::shared_ptr<T> FromEndValueRelative(const std::shared_ptr<T>& t, bool relative) {
    t->engine::Tweener::From(relative);
    return t;
}

}  // namespace host
