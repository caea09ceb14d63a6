#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;

// What the event system knows of one pointer while it presses, moves or drags, in screen pixels
// from the bottom-left corner. Objects are weak handles: a pointer may outlive what it pressed.
struct PointerEventData : BaseEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    PointerEventData() = default;
    explicit PointerEventData(EventSystem* system) : BaseEventData(system) {}
    std::shared_ptr<BaseEventData> Clone() const override;

    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    // Unscaled time of the last press.
    float clickTime = 0;
    bool dragging = false;
    Vector2 scrollDelta;
    // Whether a drag starts only past the event system's pixel threshold; a handler of
    // InitializePotentialDrag may turn it off.
    bool useDragThreshold = true;
    // Cleared once a drag began: the release is then no click.
    bool eligibleForClick = false;

    // The object under the pointer that took the enter event.
    Ref<GameObject> pointerEnter;
    // The object that handled the press (pointer-down or click), until the release.
    Ref<GameObject> pointerPress;
    // The object that handled the last press, kept after the release (double clicks).
    Ref<GameObject> lastPress;
    // The object hit by the press, whether it handles it or not.
    Ref<GameObject> rawPointerPress;
    // The object that takes this pointer's drag events.
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The objects the pointer is inside of, from the outermost entered.
    std::vector<Ref<GameObject>> hovered;

    // The camera of the raycaster behind the current hit, and behind the press; none for
    // screen-space overlay canvases.
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
};

}  // namespace engine
