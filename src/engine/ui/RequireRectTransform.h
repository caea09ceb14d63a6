#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Layout components work on rectangles: an object that has a plain Transform gets a
// RectTransform in its place.
inline RectTransform& RequireRectTransform(GameObject& object) {
    if (auto* rect = dynamic_cast<RectTransform*>(object.transform())) return *rect;
    return *object.AddComponent<RectTransform>();
}

}  // namespace engine
