/*
 * Keeps a content rectangle placed against its view and reports when that placement changes.
 * Pointer handlers write the anchored position directly; LateUpdate then lays out the viewport,
 * coasts, samples the drag's speed, looks for changes and refreshes the scrollbars, in that order.
 * CalculateOffset measures how far content has left the view, and drags, clamped wheel steps and
 * coasting correct themselves by it. A drag fills velocity_ and coasting spends it after release.
 * Scrollbars report back through a listener, while values go to them without notification, so the
 * two don't drive each other in a loop.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// Lets the loops below treat x (axis 0) and y (axis 1) with the same code; this overload can be
// assigned through.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content dragged overStretch past an edge shows: less and less the further it goes,
// never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    // For a view of 200 and a stretch of 100: 100 * 0.55 / 200 + 1 = 1.275, and (1 - 1 / 1.275) *
    // 200 shows about 43 units.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretch);
}

}  // namespace

ScrollRect::~ScrollRect() {
    UnbindScrollbar(0);
    UnbindScrollbar(1);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* view = viewport_.Get()) return view;
    return dynamic_cast<RectTransform*>(transform());
}

Scrollbar* ScrollRect::horizontalScrollbar() const {
    return horizontalScrollbar_.Get();
}

Scrollbar* ScrollRect::verticalScrollbar() const {
    return verticalScrollbar_.Get();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    BindScrollbar(0, scrollbar);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    BindScrollbar(1, scrollbar);
}

void ScrollRect::BindScrollbar(int axis, Scrollbar* scrollbar) {
    // Must come before the reference is replaced, since the old scrollbar is found through it.
    UnbindScrollbar(axis);
    (axis == 0 ? horizontalScrollbar_ : verticalScrollbar_) = scrollbar;
    if (!scrollbar) return;
    // The listener holds a Ref and checks it on each call, rather than capturing a bare pointer to
    // the scroll view.
    Ref<ScrollRect> self(this);
    scrollbarListener_[axis] = scrollbar->onValueChanged().AddListener([self, axis](float value) {
        if (ScrollRect* rect = self.Get()) rect->SetNormalizedPosition(value, axis);
    });
    // Shows the present position on the new bar at once. The bounds helpers dereference both the
    // content and the view, so both are required first.
    if (content_.Get() && viewRect()) UpdateScrollbars(CalculateOffset({}));
}

void ScrollRect::UnbindScrollbar(int axis) {
    Scrollbar* old = (axis == 0 ? horizontalScrollbar_ : verticalScrollbar_).Get();
    if (old) old->onValueChanged().RemoveListener(scrollbarListener_[axis]);
    scrollbarListener_[axis] = 0;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content_.Get() || !viewRect()) return 0.0f;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    float hidden = At(content.size(), axis) - At(view.size(), axis);
    // ContentBounds widens small content to the view's size, so nothing is hidden and the division
    // below would be by zero. The answer is then just which side the content has strayed to.
    if (hidden <= 0.0f) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    // With the view at 0..100 and the content at -50..250, 200 units are hidden and the result is
    // 50 / 200 = 0.25.
    return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

// Finds where the content's lower edge should lie and shifts the anchored position by the
// difference. For a view at 0..100, content 300 long and a value of 0.25, that edge goes to -50.
// The value isn't clamped, and the axis moves even when dragging on it is turned off.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content || !viewRect()) return;
    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    float targetMin = At(view.min, axis) - value * hidden;
    Vector2 position = content->anchoredPosition();
    float target = At(position, axis) + targetMin - At(bounds.min, axis);
    // A scrollbar echoing the position back must not stop a fling by rounding.
    if (std::fabs(At(position, axis) - target) <= 0.01f) return;
    At(position, axis) = target;
    content->SetAnchoredPosition(position);
    At(velocity_, axis) = 0.0f;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect r = viewRect()->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = content_.Get();
    RectTransform* view = viewRect();
    std::array<Vector3, 4> corners;
    content->GetWorldCorners(corners);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Starts inside out so that the first corner sets both limits. Taking all four corners gives
    // an upright box even for rotated content.
    Bounds b{{kInf, kInf}, {-kInf, -kInf}};
    for (const Vector3& corner : corners) {
        Vector3 local = view->InverseTransformPoint(corner);
        b.min = {std::min(b.min.x, local.x), std::min(b.min.y, local.y)};
        b.max = {std::max(b.max.x, local.x), std::max(b.max.y, local.y)};
    }
    Vector2 viewSize = ViewBounds().size();
    Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // The padding is shared out by the pivot: a view of 100, content of 60 and a pivot of 0.25
        // move min down by 10 and max up by 30. With a pivot of 1 it all goes below, so content
        // aligned to the top counts as in place.
        float excess = At(viewSize, axis) - At(b.size(), axis);
        if (excess <= 0.0f) continue;
        At(b.min, axis) -= excess * At(pivot, axis);
        At(b.max, axis) += excess * (1.0f - At(pivot, axis));
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    const bool scrolls[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls[axis]) continue;
        float min = At(content.min, axis) + At(delta, axis);
        float max = At(content.max, axis) + At(delta, axis);
        // Content that would lie at 20..320 in a view at 0..100 gets -20; at -220..80 it gets +20.
        // As content counts as at least view-sized, both gaps can't be open at once, rounding
        // aside.
        if (min > At(view.min, axis))
            At(offset, axis) = At(view.min, axis) - min;
        else if (max < At(view.max, axis))
            At(offset, axis) = At(view.max, axis) - max;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    Vector2 current = content->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    // An unchanged position doesn't reach the transform's setter.
    if (position != current) content->SetAnchoredPosition(position);
}

bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *viewRect(), eventData.position, eventData.pressEventCamera(), local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // A finger put down on coasting content holds it.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content_.Get() ||
        !viewRect())
        return;
    pointerStartLocalCursor_ = {};
    LocalCursor(eventData, pointerStartLocalCursor_);
    // OnDrag works from this start and the start cursor instead of adding up steps, so edge
    // corrections made on one event don't build up in the next.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActive() ||
        !content_.Get() || !viewRect())
        return;
    Vector2 localCursor;
    if (!LocalCursor(eventData, localCursor)) return;
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    // The bounds are measured at the current position, so the planned move is passed as a
    // difference from it.
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This puts the content exactly on the edge. Elastic then lets part of the overshoot show
    // again: an offset of -100 in a view of 200 ends about 43 units past the edge.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Vector2 viewSize = ViewBounds().size();
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0.0f)
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, and Coast carries on from it at the next late update.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content_.Get() || !viewRect()) return;
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y;
    if (vertical_ && !horizontal_) {
        // The y component was turned over above, so a sideways turn used in its place keeps its
        // own sign.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may be wheeled past the edge here; Coast pulls it back later.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

Vector2 ScrollRect::Coast(Vector2 offset, float dt) {
    Vector2 position = content_->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // A reference, so the spring and the slowdown below write straight into velocity_.
        float& speed = At(velocity_, axis);
        if (movementType_ == MovementType::Elastic && At(offset, axis) != 0.0f) {
            float edge = At(position, axis) + At(offset, axis);
            At(position, axis) = Mathf::SmoothDamp(At(position, axis), edge, speed, elasticity_,
                                                   std::numeric_limits<float>::infinity(), dt);
            // The spring only creeps from here on, a fraction of a unit for seconds, and every
            // creep would be a change to tell: land on the edge instead.
            if (std::fabs(speed) < 1.0f) {
                speed = 0.0f;
                At(position, axis) = edge;
            }
        } else if (inertia_) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 is about 135 after one second, however many frames that took. Below
            // one unit a second it's cut to zero, so coasting ends.
            speed *= std::pow(decelerationRate_, dt);
            if (std::fabs(speed) < 1.0f) speed = 0.0f;
            At(position, axis) += speed * dt;
        } else {
            speed = 0.0f;
        }
    }
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    return position;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content || !viewRect()) return;
    // Comes first because it may resize the viewport, which all the bounds below are measured
    // against.
    UpdateScrollbarLayout();
    // Unscaled time, so the view keeps moving while game time is slowed or stopped.
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0.0f && (offset != Vector2() || velocity_ != Vector2())) {
        SetContentAnchoredPosition(Coast(offset, dt));
        // Measured again, since the scrollbars need the overshoot left after the move.
        offset = CalculateOffset({});
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        // prevPosition_ still holds the last frame's position here, so this must run before it's
        // updated below. The blend smooths uneven pointer steps: at dt = 0.02 the velocity goes a
        // fifth of the way to the newest speed.
        Vector2 moved = (content->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, moved, dt * 10.0f);
    }

    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    Vector2 position = content->anchoredPosition();
    bool changed =
        hasPrevData_ && (position != prevPosition_ || view.min != prevViewBounds_.min ||
                         view.max != prevViewBounds_.max || bounds.min != prevContentBounds_.min ||
                         bounds.max != prevContentBounds_.max);
    if (!hasPrevData_ || changed) {
        hasPrevData_ = true;
        // Stored before the listeners run, so if one of them moves the content, the next late
        // update sees that as a new change.
        prevPosition_ = position;
        prevViewBounds_ = view;
        prevContentBounds_ = bounds;
        UpdateScrollbars(offset);
    }
    if (changed) onValueChanged_.Invoke(normalizedPosition());
    // Runs even without a change, so a new visibility setting takes effect as well.
    UpdateScrollbarVisibility();
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling would otherwise leave this set and hold off coasting.
    dragging_ = false;
    velocity_ = {};
    UIBehaviour::OnDisable();
}

bool ScrollRect::ScrollingNeeded(int axis) const {
    // The small margin keeps rounding from making a scrollbar flicker at an exact fit.
    return At(ContentBounds().size(), axis) > At(ViewBounds().size(), axis) + 0.01f;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar_ : verticalScrollbar_).Get();
        if (!bar) continue;
        float contentSize = At(content.size(), axis);
        // Overshoot shortens the handle: a view of 100, content of 400 and an offset of 20 give 80
        // / 400 = 0.2 instead of 0.25.
        float shown = At(view.size(), axis) - std::fabs(At(offset, axis));
        bar->SetSize(contentSize > 0.0f ? Mathf::Clamp01(shown / contentSize) : 1.0f);
        // Notifying would call back into SetNormalizedPosition, which can move the content and
        // stop its coasting.
        bar->SetValueWithoutNotify(NormalizedPosition(axis));
    }
}

void ScrollRect::UpdateScrollbarVisibility() {
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar_ : verticalScrollbar_).Get();
        if (!bar || visibility_[axis] == ScrollbarVisibility::Permanent) continue;
        bool needed = ScrollingNeeded(axis);
        if (bar->gameObject()->activeSelf() != needed) bar->gameObject()->SetActive(needed);
    }
}

void ScrollRect::UpdateScrollbarLayout() {
    RectTransform* view = viewport_.Get();
    auto* self = dynamic_cast<RectTransform*>(transform());
    // The scroll view drives its viewport only when it holds it.
    if (!view || !self || view->parent() != self) return;
    Vector2 offsetMin;
    Vector2 offsetMax;
    bool drives = false;
    Rect full = self->rect();
    Vector2 contentSize = ContentBounds().size();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar_ : verticalScrollbar_).Get();
        if (!bar || visibility_[axis] != ScrollbarVisibility::AutoHideAndExpandViewport) continue;
        drives = true;
        // Compared with the scroll view's full rectangle, as the viewport's size is what this
        // method sets; using that would make the answer depend on its own last result.
        if (At(contentSize, axis) <= At(full.size(), axis) + 0.01f) continue;
        auto* barRect = dynamic_cast<RectTransform*>(bar->transform());
        // Thickness is measured across the bar: height for the horizontal one, width for the
        // vertical one.
        float thickness = barRect ? At(barRect->rect().size(), 1 - axis) : 0.0f;
        // The horizontal bar takes the bottom, the vertical one the right side.
        if (axis == 0)
            offsetMin.y = thickness + spacing_[0];
        else
            offsetMax.x = -(thickness + spacing_[1]);
    }
    if (!drives) return;
    // With the anchors stretched to the parent's corners, the offsets act as margins: a vertical
    // bar 20 wide with a spacing of 4 gives offsetMax.x = -24. Each setter is called only when its
    // value differs, so a settled layout isn't written again every frame.
    if (view->anchorMin() != Vector2(0, 0)) view->SetAnchorMin({0, 0});
    if (view->anchorMax() != Vector2(1, 1)) view->SetAnchorMax({1, 1});
    if (view->offsetMin() != offsetMin) view->SetOffsetMin(offsetMin);
    if (view->offsetMax() != offsetMax) view->SetOffsetMax(offsetMax);
}

}  // namespace engine
