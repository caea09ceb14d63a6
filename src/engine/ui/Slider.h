#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Camera;

// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
// rectangle stretches over its parent up to the value; the handle sits at the value in its parent.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };
    class SliderEvent : public UIEvent<float> {};

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    // Always within [minValue, maxValue], rounded when wholeNumbers.
    float value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 between minValue and maxValue (0 when they are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);
    SliderEvent& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    // Arrows along its axis step the value: by 1 for whole numbers, else a tenth of the range;
    // across it they navigate.
    void OnMove(AxisEventData& eventData) override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

  private:
    int axis() const;
    bool reverseValue() const;
    float ClampValue(float value) const;
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& eventData) const;
    // The value under the pointer, keeping where the handle was grabbed.
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SliderEvent onValueChanged_;
    Vector2 grabOffset_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace engine
