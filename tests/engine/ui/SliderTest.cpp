/*
 * Drives a Slider through its setters, pointer events and arrow moves, and checks its value, the
 * changes it reports and the anchors it gives to its fill and handle. The fixture puts the slider
 * at a known place on the screen, so a pointer's x translates directly into a value: 150 lies a
 * quarter of the way from 100 to 300. A listener collects the reported values. Within a test the
 * same slider is reused, so later steps depend on the direction, bounds and value left by earlier
 * ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Slider;
using engine::Vector2;
using engine::Vector3;

RectTransform* Child(const char* name, RectTransform* parent) {
    auto* rect = GameObject::Create(name)->AddComponent<RectTransform>();
    rect->SetParent(parent, false);
    return rect;
}

// Anchors at the parent's opposite corners with no extra size make the rectangle match its parent
// exactly, whatever size that is.
RectTransform* Stretched(const char* name, RectTransform* parent) {
    RectTransform* rect = Child(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// A slider spanning x 100..300 and y 90..110 of the screen (world units are screen pixels for
// a rectangle seen by no camera), with a fill area and a handle area filling it.
class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* rect = GameObject::Create("Slider")->AddComponent<RectTransform>();
        rect->SetSizeDelta({200, 20});
        rect->SetPosition(Vector3(200, 100, 0));
        // The inner call makes the area and the outer one the fill inside it; the slider then
        // moves the fill's anchors relative to that area.
        fill = Stretched("Fill", Stretched("Fill Area", rect));
        handle = Child("Handle", Stretched("Handle Area", rect));
        handle->SetSizeDelta({10, 20});
        slider = rect->gameObject()->AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged().AddListener([this](float v) { reported.push_back(v); });
    }

    // The height is fixed at the middle of the slider. A drag event made here carries its own
    // point as the press position, not the point where the press began.
    engine::PointerEventData At(float x) {
        engine::PointerEventData data;
        data.position = {x, 100};
        data.pressPosition = data.position;
        return data;
    }

    engine::Engine engine;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> reported;
};

TEST_F(SliderTest, TheValueStaysWithinItsBoundsRoundedForWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set;
        float value, normalized;
    };
    // Reversed bounds count from the minimum: for 10..0, 2.5 is (2.5 - 10) / (0 - 10) = 0.75 of
    // the way. Equal bounds leave no range to divide by, and the normalized value is then 0.
    const Case cases[] = {
        {0, 10, false, 2.5f, 2.5f, 0.25f}, {0, 10, false, 15, 10, 1},
        {0, 10, false, -3, 0, 0},          {0, 10, true, 3.6f, 4, 0.4f},
        {10, 0, false, 2.5f, 2.5f, 0.75f}, {5, 5, false, 9, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        // Rounding is off while the bounds change, so the whole-number setting of the previous
        // case cannot affect the new ones.
        slider->SetWholeNumbers(false);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized);
    }
}

// The first 0.5 is reported, its repeat is not, 0.75 is set silently, and the normalized 2 is
// clamped to 1 and reported. That leaves two entries.
TEST_F(SliderTest, OnlyAChangeIsReportedAndWithoutNotifyNone) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValueWithoutNotify(0.75f);
    slider->SetNormalizedValue(2);
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInItsDirection) {
    struct Case {
        Slider::Direction direction;
        Vector2 fillMin, fillMax, handleAnchor;
    };
    // At 0.25 the fill covers a quarter from the end where the value starts: from 0 to 0.25, or
    // from 0.75 to 1 in the reversed directions. The handle sits at the fill's moving edge. Across
    // the axis both keep the anchors they had.
    const Case cases[] = {
        {Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0.5f}},
        {Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0.5f}},
        {Slider::Direction::BottomToTop, {0, 0}, {1, 0.25f}, {0.5f, 0.25f}},
        {Slider::Direction::TopToBottom, {0, 0.75f}, {1, 1}, {0.5f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        // The previous case moved these anchors along its own axis. Without the reset, a vertical
        // case would inherit the 0.75 that RightToLeft left in the fill's x.
        fill->SetAnchorMin({0, 0});
        fill->SetAnchorMax({1, 1});
        handle->SetAnchorMin({0.5f, 0.5f});
        handle->SetAnchorMax({0.5f, 0.5f});
        slider->SetDirection(c.direction);
        slider->SetValue(0.25f);
        EXPECT_EQ(fill->anchorMin(), c.fillMin);
        EXPECT_EQ(fill->anchorMax(), c.fillMax);
        EXPECT_EQ(handle->anchorMin(), c.handleAnchor);
        EXPECT_EQ(handle->anchorMax(), c.handleAnchor);
        // Back to 0, so that setting 0.25 in the next case is a real change again.
        slider->SetValueWithoutNotify(0);
    }
}

TEST_F(SliderTest, APressJumpsToThePointAndADragFollowsIt) {
    // (150 - 100) / 200 gives 0.25. The drag to 400 is beyond the right end and stops at 1. From
    // right to left the same press gives 1 - 0.25 = 0.75.
    auto press = At(150);
    slider->OnPointerDown(press);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    auto drag = At(400);
    slider->OnDrag(drag);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);

    slider->SetDirection(Slider::Direction::RightToLeft);
    slider->OnPointerDown(press);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);

    // Grabbing the handle keeps where it was grabbed: no jump to the pointer.
    auto onHandle = At(152);
    // At 0.75 from right to left the handle is centred on x 150 and covers 145 to 155, so 152
    // grabs it 2 pixels off centre. Dragging to 252 puts the centre at 250, three quarters along,
    // hence 0.25. Without the kept offset the result would be 0.24.
    slider->OnPointerDown(onHandle);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    auto moved = At(252);
    slider->OnDrag(moved);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);

    slider->SetInteractable(false);
    slider->OnDrag(press);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f) << "a slider that is not interactable keeps its value";
}

TEST_F(SliderTest, ArrowsAlongItsAxisStepTheValue) {
    auto move = [this](engine::MoveDirection direction) {
        engine::AxisEventData data;
        data.moveDir = direction;
        slider->OnMove(data);
    };
    // One step is a tenth of 0..10, so two moves to the right reach 2.
    slider->SetMaxValue(10);
    move(engine::MoveDirection::Right);
    move(engine::MoveDirection::Right);
    move(engine::MoveDirection::Up);
    EXPECT_FLOAT_EQ(slider->value(), 2) << "a tenth of the range; across its axis nothing";
    slider->SetDirection(Slider::Direction::RightToLeft);
    slider->SetWholeNumbers(true);
    move(engine::MoveDirection::Right);
    EXPECT_FLOAT_EQ(slider->value(), 1) << "right is down the value when it grows leftwards";
}

}  // namespace
