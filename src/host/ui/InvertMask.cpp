/*
 * Reverses the rectangle test for pointer hits, so that a point inside the rectangle is refused.
 */
#include "host/ui/InvertMask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace host {

bool InvertMask::IsRaycastLocationValid(engine::Vector2 sp,
                                        const engine::Camera* eventCamera) const {
    // True refuses nothing, so a mask that is switched off, or has no rectangle, lets hits through
    // unchanged.
    if (!isActiveAndEnabled() || !rectTransform()) return true;
    return !engine::RectTransformUtility::RectangleContainsScreenPoint(*rectTransform(), sp,
                                                                       eventCamera);
}

}  // namespace host
