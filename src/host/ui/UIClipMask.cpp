/*
 * Asks for a RectTransform at Awake, then on each Update reads the world corners and publishes two
 * opposite ones, with the time, as shader globals.
 */
#include "host/ui/UIClipMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RequireRectTransform.h"

namespace host {

void UIClipMask::Awake() {
    engine::RequireRectTransform(*gameObject());
}

void UIClipMask::Update() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    // Without a RectTransform nothing is published, and the globals keep their last values.
    if (!rect) return;
    rect->GetWorldCorners(corners_);
    engine::Shader::SetGlobalFloat("_CornerMinX", corners_[0].x);
    engine::Shader::SetGlobalFloat("_CornerMinY", corners_[0].y);
    engine::Shader::SetGlobalFloat("_CornerMaxX", corners_[2].x);
    engine::Shader::SetGlobalFloat("_CornerMaxY", corners_[2].y);
    engine::Shader::SetGlobalFloat("_UnscaleTime", engine::Time::unscaledTime());
}

}  // namespace host
