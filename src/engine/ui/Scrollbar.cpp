/*
 * Converts presses and drags on a track into a value from 0 to 1, and draws that value by writing
 * the handle's anchors within its parent rectangle. Pointer positions are read in the track's
 * local space along one axis, and a new value goes through Set, which snaps it, compares it, moves
 * the handle and then notifies. OnBeginDrag stores the grip that OnDrag subtracts, so it has to
 * run before the drags. UpdateVisuals, HandleCentre and OnDrag share one mapping between value and
 * position and must change together.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Returns a reference, so UpdateVisuals can write one axis and leave the other as the layout set
// it.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    size = Mathf::Clamp01(size);
    // A new size redraws the handle but leaves the value alone, so no callback is sent.
    if (size == size_) return;
    size_ = size;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = std::max(0, steps);
    // The current value may lie between the new steps: 0.4 with 3 steps becomes round(0.8) / 2 =
    // 0.5, and listeners hear of it.
    Set(value_, true);
}

float Scrollbar::StepValue(float value) const {
    value = Mathf::Clamp01(value);
    // A single step would make the divisor below zero.
    if (numberOfSteps_ < 2) return value;
    float last = static_cast<float>(numberOfSteps_ - 1);
    // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
    return std::round(value * last) / last;
}

void Scrollbar::Set(float value, bool sendCallback) {
    float stepped = StepValue(value);
    // A drag that stays within one step ends here, so listeners are not called again for the same
    // value.
    if (stepped == value_) return;
    value_ = stepped;
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(value_);
}

int Scrollbar::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::reverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.Get();
    if (!handle) return;
    int a = axis();
    // The handle can only travel over the part it does not cover. Value 0.25 with size 0.2 gives
    // 0.2, so the anchors span 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    float movement = value_ * (1.0f - size_);
    Vector2 anchorMin = handle->anchorMin();
    Vector2 anchorMax = handle->anchorMax();
    At(anchorMin, a) = reverseValue() ? 1.0f - movement - size_ : movement;
    At(anchorMax, a) = reverseValue() ? 1.0f - movement : movement + size_;
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
}

RectTransform* Scrollbar::track() const {
    RectTransform* handle = handleRect_.Get();
    return handle ? dynamic_cast<RectTransform*>(handle->parent()) : nullptr;
}

bool Scrollbar::PointerOnTrack(const PointerEventData& eventData, float& along) const {
    RectTransform* area = track();
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                     *area, eventData.position, eventData.pressEventCamera(), local))
        return false;
    along = At(local, axis());
    return true;
}

float Scrollbar::HandleCentre() const {
    // Needs a handle whose parent is a RectTransform; callers make sure by calling PointerOnTrack
    // first.
    Rect area = track()->rect();
    float start = axis() == 0 ? area.x : area.y;
    float length = axis() == 0 ? area.width : area.height;
    float middle = value_ * (1.0f - size_) + size_ / 2.0f;
    return start + length * (reverseValue() ? 1.0f - middle : middle);
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() &&
           eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    // Runs before the checks, so selection and the pressed look do not depend on whether the press
    // pages.
    Selectable::OnPointerDown(eventData);
    float along = 0.0f;
    RectTransform* handle = handleRect_.Get();
    if (!MayDrag(eventData) || !handle || !PointerOnTrack(eventData, along)) return;
    // A press on the handle itself must not page, or the handle would move away before it could be
    // dragged.
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position,
                                                           eventData.pressEventCamera()))
        return;
    // Toward the press, in value terms: the track runs the other way when reversed.
    bool forward = (along > HandleCentre()) != reverseValue();
    // With 5 steps a page is 0.25, exactly the distance to the next step. Overshooting an end is
    // harmless because StepValue clamps.
    float page = numberOfSteps_ > 1 ? 1.0f / static_cast<float>(numberOfSteps_ - 1) : size_;
    SetValue(value_ + (forward ? page : -page));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    // Cleared before the early return, so a grip from an earlier drag cannot carry over.
    grabOffset_ = 0.0f;
    float along = 0.0f;
    RectTransform* handle = handleRect_.Get();
    if (!MayDrag(eventData) || !handle || !PointerOnTrack(eventData, along)) return;
    // Grabbed on the handle, it keeps that grip; elsewhere its middle follows the pointer.
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position,
                                                           eventData.pressEventCamera()))
        grabOffset_ = along - HandleCentre();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    float along = 0.0f;
    // A handle that fills the track has nowhere to go, and the division by 1 - size_ below would
    // be by zero.
    if (!MayDrag(eventData) || !handleRect_.Get() || size_ >= 1.0f ||
        !PointerOnTrack(eventData, along))
        return;
    Rect area = track()->rect();
    float start = axis() == 0 ? area.x : area.y;
    float length = axis() == 0 ? area.width : area.height;
    if (length <= 0.0f) return;
    // Where the handle's middle should be, as a share of the track from the value's 0 end.
    float middle = (along - grabOffset_ - start) / length;
    if (reverseValue()) middle = 1.0f - middle;
    // Inverts HandleCentre: a middle of 0.3 with size 0.2 gives (0.3 - 0.1) / 0.8 = 0.25. Clamping
    // holds the handle at the end when the pointer runs past it.
    SetValue(Mathf::Clamp01((middle - size_ / 2.0f) / (1.0f - size_)));
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateVisuals();
}

}  // namespace engine
