#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;

// One hit of a raycaster: the object, the raycaster that found it and the keys the event system
// sorts hits by.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0;
    // Place in the raycaster's own list.
    int index = 0;
    // Draw order within the canvas; higher is nearer the viewer.
    int depth = 0;
    // The sorting layer's place in the layer order, and the order within the layer.
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    // The object and its raycaster still exist.
    bool isValid() const { return gameObject.IsAlive() && module.IsAlive(); }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
