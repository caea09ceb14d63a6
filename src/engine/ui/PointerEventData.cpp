/*
 * Clones pointer events and looks up event cameras on demand through the raycaster of the stored
 * hit.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/BaseRaycaster.h"

namespace engine {

namespace {

Camera* CameraOf(const RaycastResult& hit) {
    // The handle is weak, so a raycaster destroyed since the hit yields no camera.
    BaseRaycaster* raycaster = hit.module.Get();
    return raycaster ? raycaster->eventCamera() : nullptr;
}

}  // namespace

std::shared_ptr<BaseEventData> PointerEventData::Clone() const {
    return std::make_shared<PointerEventData>(*this);
}

Camera* PointerEventData::enterEventCamera() const {
    return CameraOf(pointerCurrentRaycast);
}

Camera* PointerEventData::pressEventCamera() const {
    return CameraOf(pointerPressRaycast);
}

}  // namespace engine
