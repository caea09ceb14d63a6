/*
 * Lets presses, drags and arrow keys move a value between two limits, and shows it through the
 * anchors of a fill and a handle, either of which may be absent. A drag becomes a share of the
 * track from 0 to 1, which SetNormalizedValue converts to the value's range. Set limits the
 * result, compares it with the old value, redraws and, if asked, notifies. The limits may be given
 * in either order.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

RectTransform* ParentRect(RectTransform* rect) {
    return rect ? dynamic_cast<RectTransform*>(rect->parent()) : nullptr;
}

float& AxisOf(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // Moves the value inside the new limits, and reports it if it had to change.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    // Set returns early when the value still fits, but its share of the range has changed: 5 is
    // halfway from 0 to 10 and a quarter of the way from 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    // Turning whole numbers on rounds the current value, so 2.6 becomes 3 and listeners are told.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

float Slider::value() const {
    return wholeNumbers_ ? std::round(value_) : value_;
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by.
    if (minValue_ == maxValue_) return 0.0f;
    // Also holds with the limits swapped: 7.5 from 10 to 0 is -2.5 / -10 = 0.25.
    return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // Checked before the base class, so a press that may not drag does not select the slider or
    // mark it pressed either.
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Cleared first, because the jump through UpdateDrag subtracts it and must not use the grip of
    // an earlier press.
    grabOffset_ = {};
    RectTransform* handle = handleRect_.Get();
    // A press on the handle keeps the handle where it was grabbed; elsewhere it jumps there.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(
                      *handle, eventData.position, eventData.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handle, eventData.position, eventData.pressEventCamera(), local))
            grabOffset_ = local;
    } else {
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnMove(AxisEventData& eventData) {
    if (!IsActive() || !IsInteractable()) return Selectable::OnMove(eventData);
    bool horizontal =
        eventData.moveDir == MoveDirection::Left || eventData.moveDir == MoveDirection::Right;
    // Across its axis the arrows navigate as from any selectable.
    if (eventData.moveDir == MoveDirection::None || horizontal != (axis() == 0))
        return Selectable::OnMove(eventData);
    bool up = eventData.moveDir == MoveDirection::Right || eventData.moveDir == MoveDirection::Up;
    // A tenth of the range, so 5 for limits of 0 and 50.
    float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
    // On a reversed slider the arrows swap: with RightToLeft, Left raises the value.
    SetValue(value() + (up != reverseValue() ? step : -step));
    // Used even when the value is already at its limit, so a further press does not move the
    // selection to a neighbour.
    eventData.Use();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value within the limits silently. The redraw after it is still needed,
    // since Set skips drawing when nothing changed.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateVisuals();
}

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::ClampValue(float value) const {
    // std::clamp requires its lower bound not to exceed the upper, hence the sorting of the
    // limits.
    float clamped =
        std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::Set(float value, bool sendCallback) {
    float clamped = ClampValue(value);
    if (clamped == value_) return;
    value_ = clamped;
    // Drawn before the callback, so a listener finds the handle and fill matching the value.
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 anchorMin = fill->anchorMin();
        Vector2 anchorMax = fill->anchorMax();
        // The fill reaches from the value's zero end to the value: with n = 0.3 it spans 0 to 0.3,
        // or 0.7 to 1 when reversed.
        AxisOf(anchorMin, a) = reverseValue() ? 1.0f - n : 0.0f;
        AxisOf(anchorMax, a) = reverseValue() ? 1.0f : n;
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 anchorMin = handle->anchorMin();
        Vector2 anchorMax = handle->anchorMax();
        // Both anchors meet at one point, so along this axis the handle is placed but not
        // stretched.
        AxisOf(anchorMin, a) = AxisOf(anchorMax, a) = reverseValue() ? 1.0f - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() &&
           eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    // The handle's parent is the track; a slider without a handle uses the fill's parent, and one
    // with neither ignores the drag.
    RectTransform* clickRect = ParentRect(handleRect_.Get());
    if (!clickRect) clickRect = ParentRect(fillRect_.Get());
    if (!clickRect) return;
    Rect area = clickRect->rect();
    float size = axis() == 0 ? area.width : area.height;
    if (size <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, eventData.position,
                                                                  camera, local))
        return;
    // The rectangle's corner is subtracted so that distances start at 0. With area.x = -100, width
    // 200, local.x = -40 and no grip, that is 60 / 200 = 0.3, or 0.7 when reversed.
    Vector2 fromCorner = local - Vector2(area.x, area.y) - grabOffset_;
    float t = std::clamp(AxisOf(fromCorner, axis()) / size, 0.0f, 1.0f);
    SetNormalizedValue(reverseValue() ? 1.0f - t : t);
}

}  // namespace engine
