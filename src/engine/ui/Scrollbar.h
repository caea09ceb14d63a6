#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A handle sliding along its parent rectangle: value 0..1 places it, size 0..1 is its length as a
// share of the track. Dragging the handle moves it; a press on the track beside it pages toward
// the press (by size, or by one step when the value has steps).
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    class ScrollEvent : public UIEvent<float> {};

    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    // Within [0, 1], on a step when numberOfSteps > 1.
    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return size_; }
    void SetSize(float size);
    // 0 or 1: any value; n > 1: n evenly spaced values from 0 to 1.
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);

    ScrollEvent& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

  private:
    int axis() const;
    bool reverseValue() const;
    float StepValue(float value) const;
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& eventData) const;
    // The handle's parent: the track the handle slides in.
    RectTransform* track() const;
    // The pointer along the track's axis, in the track's local space.
    bool PointerOnTrack(const PointerEventData& eventData, float& along) const;
    // The middle of the handle's span along the track's axis, in the track's local space.
    float HandleCentre() const;

    Ref<RectTransform> handleRect_;
    ScrollEvent onValueChanged_;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    float grabOffset_ = 0.0f;
};

}  // namespace engine
