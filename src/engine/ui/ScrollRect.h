#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

// Moves a content rectangle inside a viewport by drags, the scroll wheel, inertia and scrollbars.
// Positions are the content's anchored position, in the viewport's local units.
//
// onValueChanged fires once in the late phase of every frame in which the content's position,
// its size or the viewport's size differs from the frame before, whatever moved it (a drag,
// inertia, the elastic return, a scrollbar or code setting the anchored position). The first
// late update after the content is set only takes the starting point.
//
// Past an edge (Elastic) the content springs back, landing on the edge once it moves slower
// than a unit a second, so the notifications end with the movement.
//
// The wheel moves the content by scrollDelta * scrollSensitivity with y turned over: a turn away
// from the user (y > 0) moves the content down, showing more of its top, as a page scrolls; x
// moves it as given. A view that scrolls on one axis only takes the larger component there.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
    class ScrollRectEvent : public UIEvent<Vector2> {};

    ~ScrollRect() override;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // None: the scroll view's own rectangle.
    RectTransform* viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    RectTransform* viewRect() const;

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    // Seconds the elastic return takes, roughly.
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // The share of the velocity left after one second of coasting.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }

    Scrollbar* horizontalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* verticalScrollbar() const;
    void SetVerticalScrollbar(Scrollbar* scrollbar);
    ScrollbarVisibility horizontalScrollbarVisibility() const { return visibility_[0]; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility v) { visibility_[0] = v; }
    ScrollbarVisibility verticalScrollbarVisibility() const { return visibility_[1]; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility v) { visibility_[1] = v; }
    // Gap between the viewport and a scrollbar that expands it when hidden.
    float horizontalScrollbarSpacing() const { return spacing_[0]; }
    void SetHorizontalScrollbarSpacing(float spacing) { spacing_[0] = spacing; }
    float verticalScrollbarSpacing() const { return spacing_[1]; }
    void SetVerticalScrollbarSpacing(float spacing) { spacing_[1] = spacing; }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge. Setting one stops the
    // movement on that axis.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Units per second the content coasts at.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }

    ScrollRectEvent& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
    };

    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // The view's rectangle and the content's, in the view's local space; content smaller than
    // the view counts as view-sized, placed by its pivot.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to sit inside the view after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    // Moves the content on the axes that scroll.
    void SetContentAnchoredPosition(Vector2 position);
    // The coasting or elastic step of one frame, from the current position.
    Vector2 Coast(Vector2 offset, float dt);
    void UpdateScrollbars(Vector2 offset);
    void UpdateScrollbarVisibility();
    // For AutoHideAndExpandViewport: the viewport fills the space of hidden scrollbars.
    void UpdateScrollbarLayout();
    bool ScrollingNeeded(int axis) const;
    void BindScrollbar(int axis, Scrollbar* scrollbar);
    void UnbindScrollbar(int axis);
    bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    uint64_t scrollbarListener_[2] = {0, 0};
    ScrollbarVisibility visibility_[2] = {ScrollbarVisibility::Permanent,
                                          ScrollbarVisibility::Permanent};
    float spacing_[2] = {0.0f, 0.0f};
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;

    ScrollRectEvent onValueChanged_;
    Vector2 velocity_;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    bool dragging_ = false;

    // Last frame's state, for noticing change.
    bool hasPrevData_ = false;
    Vector2 prevPosition_;
    Bounds prevContentBounds_;
    Bounds prevViewBounds_;
};

}  // namespace engine
