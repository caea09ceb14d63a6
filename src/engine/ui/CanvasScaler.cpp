/*
 * Derives a scale factor from the screen size and pushes it to the canvas on the same object. It
 * does so on enabling and again in each Update, so a resized screen or a changed setting needs no
 * notice. World space canvases and nested ones are left alone.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // A size of zero has no usable ratio or logarithm, so the scale stays neutral.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return 1.0f;
    float byWidth = screen.x / referenceResolution_.x;
    float byHeight = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blends in powers of two: ratios 2 and 0.5 with match 0.5 give 1 * 0.5 + -1 * 0.5 = 0, so
    // factor 1, where a plain average would give 1.25.
    float blended = std::log2(byWidth) * (1.0f - match_) + std::log2(byHeight) * match_;
    return std::exp2(blended);
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas() ||
        canvas->renderMode() == Canvas::RenderMode::WorldSpace)
        return;
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
    canvas->SetScaleFactor(ScaleFactorFor(canvas->pixelRect().size()));
}

void CanvasScaler::OnEnable() {
    Handle();
}

void CanvasScaler::Update() {
    Handle();
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

}  // namespace engine
