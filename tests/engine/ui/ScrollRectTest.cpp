/*
 * Drives a scroll view frame by frame and compares the content's position, its velocity and the
 * change notifications with values worked out alongside. ScrollView builds the scene and calls the
 * pointer handlers directly; the button test sends injected input through an EventSystem instead.
 * Setters and the wheel move the content at once, while coasting, the spring back and the telling
 * of listeners happen inside RunFrame. A test therefore acts first, runs a frame, and then looks
 * at what was told.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "FakeRaycaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/UIInput.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::GameObject;
using engine::Mathf;
using engine::PointerEventData;
using engine::RectTransform;
using engine::ScrollRect;
using engine::UIInput;
using engine::Vector2;

// The frame time the expected motion is computed with. It has to match the step RunFrame advances
// by, or the coasting and spring comparisons drift apart.
constexpr float kDt = 1.0f / 60.0f;

RectTransform* MakeRect(const char* name, RectTransform* parent, Vector2 anchor, Vector2 pivot,
                        Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent, false);
    // With both anchors on one point the size delta is the plain size, and the position is the
    // offset from that anchor to the pivot.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A 200 x 200 view covering the screen from (0, 0) to (200, 200), scrolling a 200 x 1000 column
// hung from its top-left corner: the content's y runs from 0 (top shown) to 800 (bottom shown).
struct ScrollView {
    // Declared first, so the engine exists before the constructor body creates objects and is
    // destroyed after the other members.
    engine::Engine engine;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> changes;  // what onValueChanged was called with
    PointerEventData pointer;

    explicit ScrollView(ScrollRect::MovementType type = ScrollRect::MovementType::Elastic) {
        view = MakeRect("View", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {200, 200});
        content = MakeRect("Content", view, {0, 1}, {0, 1}, {0, 0}, {200, 1000});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(type);
        // The listener captures this, so a ScrollView has to stay where it was built and must not
        // be copied or moved.
        scroll->onValueChanged().AddListener([this](Vector2 p) { changes.push_back(p); });
        // Lets the ScrollRect record its starting position and sizes; later frames then report
        // only what the test changed.
        engine.RunFrame();
        pointer.button = PointerEventData::InputButton::Left;
    }

    float y() const { return content->anchoredPosition().y; }

    // Begins the drag on the spot, without the distance threshold that applies when input comes
    // through the EventSystem.
    void Press(Vector2 at) {
        pointer.position = at;
        scroll->OnInitializePotentialDrag(pointer);
        scroll->OnBeginDrag(pointer);
    }
    // Moves the pointer by `by`, then runs the frame; returns how often the value changed in it.
    size_t DragFrame(Vector2 by) {
        pointer.position += by;
        scroll->OnDrag(pointer);
        return Frame();
    }
    // The list of changes is never cleared, so the result is its growth over this one frame.
    size_t Frame() {
        size_t before = changes.size();
        engine.RunFrame();
        return changes.size() - before;
    }
    void Release() { scroll->OnEndDrag(pointer); }
};

TEST(ScrollRect, DraggedThenFlungFrameByFrame) {
    ScrollView v;
    EXPECT_TRUE(v.changes.empty()) << "the first frame only takes the starting point";
    v.Press({100, 100});
    float velocity = 0;
    for (int frame = 1; frame <= 6; ++frame) {
        ASSERT_EQ(v.DragFrame({0, 10}), 1u) << "drag frame " << frame;
        ASSERT_FLOAT_EQ(v.y(), 10.0f * frame) << "drag frame " << frame;
        // Velocity eases toward the drag speed by kDt * 10 = 1/6 of the gap each frame. Ten units
        // a frame is 600 units/s, which gives 100 after the first frame, 183.3 after the second
        // and about 399 after the sixth.
        velocity += (10.0f / kDt - velocity) * (kDt * 10.0f);
        ASSERT_NEAR(v.scroll->velocity().y, velocity, 1e-3f) << "drag frame " << frame;
    }
    v.Release();

    float y = 60;
    int coasting = 0;
    while (velocity != 0.0f) {
        // A second of coasting leaves 13.5% of the speed, whatever the frame rate. The order
        // matters: decay, cut off below 1, then move, so the last frame neither moves the content
        // nor tells anyone. The content stops near 255, well short of 800, so the elastic edge
        // plays no part.
        velocity *= std::pow(0.135f, kDt);
        if (std::fabs(velocity) < 1.0f) velocity = 0.0f;
        y += velocity * kDt;
        size_t calls = v.Frame();
        ++coasting;
        ASSERT_NEAR(v.y(), y, 1e-3f) << "coasting frame " << coasting;
        ASSERT_EQ(calls, velocity != 0.0f ? 1u : 0u) << "coasting frame " << coasting;
    }
    EXPECT_GT(coasting, 60) << "a 400 units/s fling coasts for more than a second";
    EXPECT_EQ(v.scroll->velocity(), Vector2());
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(v.Frame(), 0u) << "nothing moves, nothing is told";
    // Listeners receive the normalised position, which is 1 at the top and falls to 0 at y = 800.
    EXPECT_NEAR(v.changes.back().y, 1.0f - y / 800.0f, 1e-5f);
}

TEST(ScrollRect, ElasticPullPastTheTopRubberBandsAndEasesBack) {
    ScrollView v;
    v.Press({100, 100});
    v.DragFrame({0, -100});
    // 100 past the edge of a 200 high view shows (1 - 1 / (100 * 0.55 / 200 + 1)) * 200.
    EXPECT_NEAR(v.y(), -(1.0f - 1.0f / 1.275f) * 200.0f, 1e-3f);
    // The band is applied to the whole 200 of pointer travel since the press, giving about -71.0
    // against -43.1 after the first 100.
    v.DragFrame({0, -100});
    EXPECT_NEAR(v.y(), -(1.0f - 1.0f / 1.55f) * 200.0f, 1e-3f)
        << "twice as far shows less than twice";
    v.Release();

    // The spring takes over the speed the drag left, so the model starts from the view's own
    // position and velocity.
    float y = v.y();
    float velocity = v.scroll->velocity().y;
    int frame = 0;
    while (y != 0.0f) {
        // SmoothDamp updates velocity in place, and the next frame continues from it; the infinite
        // limit means no speed cap.
        y = Mathf::SmoothDamp(y, 0, velocity, 0.1f, std::numeric_limits<float>::infinity(), kDt);
        // Once the spring is slower than a unit a second the content lands on the edge.
        if (std::fabs(velocity) < 1.0f) y = velocity = 0.0f;
        ++frame;
        // Unlike the end of a coast, the last frame here still moves the content, onto the edge,
        // so it is told as well.
        ASSERT_EQ(v.Frame(), 1u) << "return frame " << frame;
        ASSERT_NEAR(v.y(), y, 1e-3f) << "return frame " << frame;
        ASSERT_LE(v.y(), 1e-4f) << "return frame " << frame << " overshot the edge";
        ASSERT_LT(frame, 60) << "back within a second";
    }
    EXPECT_NEAR(v.y(), 0.0f, 1e-4f);
    EXPECT_EQ(v.Frame(), 0u) << "landed: nothing more to tell";
}

TEST(ScrollRect, ClampedNeverPassesTheEdges) {
    ScrollView v(ScrollRect::MovementType::Clamped);
    v.Press({100, 100});
    v.DragFrame({0, -100});
    EXPECT_EQ(v.y(), 0.0f);
    for (int frame = 0; frame < 10; ++frame) {
        // Ten pulls of 150 ask for far more than the 800 available, so the content ends up pinned
        // at the bottom.
        v.DragFrame({0, 150});
        ASSERT_GE(v.y(), 0.0f);
        ASSERT_LE(v.y(), 800.0f);
    }
    v.Release();
    // Two seconds of frames show that whatever speed the drag left cannot carry the content past
    // the edge either.
    for (int frame = 0; frame < 120; ++frame) {
        v.Frame();
        ASSERT_GE(v.y(), 0.0f);
        ASSERT_LE(v.y(), 800.0f);
    }
    EXPECT_EQ(v.y(), 800.0f);
    EXPECT_EQ(v.scroll->verticalNormalizedPosition(), 0.0f);
}

TEST(ScrollRect, ContentShorterThanTheViewKeepsToItsPivotEdge) {
    for (auto type : {ScrollRect::MovementType::Elastic, ScrollRect::MovementType::Clamped}) {
        ScrollView v(type);
        v.content->SetSizeDelta({200, 120});
        v.Frame();
        // 120 in a 200 high view leaves no range to divide by, so the position reads 0 even though
        // the top is shown.
        EXPECT_EQ(v.scroll->verticalNormalizedPosition(), 0.0f) << "nothing to scroll";
        for (float by : {60.0f, -60.0f}) {
            v.Press({100, 100});
            v.DragFrame({0, by});
            // Elastic content may follow the pull while it is held, so only the clamped kind is
            // checked before the release.
            if (type == ScrollRect::MovementType::Clamped) {
                EXPECT_EQ(v.y(), 0.0f);
            }
            v.Release();
            // A second is enough for the spring to finish, so the second drag starts from the top
            // again.
            for (int frame = 0; frame < 60; ++frame)
                v.Frame();
            EXPECT_NEAR(v.y(), 0.0f, 1e-4f) << "back at the top after a drag by " << by;
        }
    }
}

TEST(ScrollRect, ASidewaysViewMovesOnlyAlongX) {
    ScrollView v(ScrollRect::MovementType::Clamped);
    // x falls from 0 with the left edge shown to -800 with the right edge shown, the opposite sign
    // to y, while the normalised position rises from 0 to 1.
    v.content->SetSizeDelta({1000, 200});
    v.scroll->SetHorizontal(true);
    v.scroll->SetVertical(false);
    v.Frame();
    EXPECT_EQ(v.scroll->horizontalNormalizedPosition(), 0.0f) << "its left edge shown";
    v.Press({100, 100});
    v.DragFrame({-50, 30});
    EXPECT_FLOAT_EQ(v.content->anchoredPosition().x, -50.0f);
    EXPECT_EQ(v.y(), 0.0f);
    EXPECT_FLOAT_EQ(v.scroll->horizontalNormalizedPosition(), 50.0f / 800.0f);
    // Together with the 50 to the left before it, this asks for x = 50, which is past the left
    // edge.
    v.DragFrame({100, 0});
    EXPECT_EQ(v.content->anchoredPosition().x, 0.0f) << "clamped at the left edge";
    v.DragFrame({-2000, 0});
    EXPECT_EQ(v.content->anchoredPosition().x, -800.0f) << "clamped at the right edge";
    EXPECT_FLOAT_EQ(v.scroll->horizontalNormalizedPosition(), 1.0f);
}

TEST(ScrollRect, AnyChangeSinceLastFrameIsToldOnce) {
    ScrollView v;
    v.content->SetAnchoredPosition({0, 300});
    v.content->SetAnchoredPosition({0, 200});
    EXPECT_TRUE(v.changes.empty()) << "told in the late phase, not when set";
    EXPECT_EQ(v.Frame(), 1u);
    EXPECT_NEAR(v.changes.back().y, 1.0f - 200.0f / 800.0f, 1e-5f);
    EXPECT_EQ(v.Frame(), 0u);

    // The position stays at 200, but the range grows from 800 to 1600. The normalised value goes
    // from 0.75 to 0.875, and that counts as a change.
    v.content->SetSizeDelta({200, 1800});
    EXPECT_EQ(v.Frame(), 1u) << "the content's size";
    EXPECT_NEAR(v.changes.back().y, 1.0f - 200.0f / 1600.0f, 1e-5f);
    v.view->SetSizeDelta({200, 400});
    EXPECT_EQ(v.Frame(), 1u) << "the viewport's size";
    EXPECT_EQ(v.Frame(), 0u);

    v.content->SetAnchoredPosition({0, 200});
    EXPECT_EQ(v.Frame(), 0u) << "set to where it already was";
}

TEST(ScrollRect, NormalizedPositionReadsAndMovesTheContent) {
    ScrollView v;
    EXPECT_EQ(v.scroll->verticalNormalizedPosition(), 1.0f) << "top shown";
    EXPECT_EQ(v.scroll->horizontalNormalizedPosition(), 0.0f) << "no room to scroll sideways";
    // 0 is the bottom, so 0.25 puts y at (1 - 0.25) * 800 = 600.
    v.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(v.y(), 600.0f);
    v.scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(v.y(), 800.0f);
    // Both moves above fall in the same frame and are told as one.
    EXPECT_EQ(v.Frame(), 1u);

    v.scroll->SetVelocity({0, 500});
    v.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(v.scroll->velocity(), Vector2()) << "setting the position stops the coasting";
}

// One wheel turn from startY at sensitivity 20, with the content's y expected straight after it.
struct WheelCase {
    const char* name;
    ScrollRect::MovementType type;
    float startY;
    Vector2 wheel;
    float expectedY;
};

TEST(ScrollRect, WheelMovesByDeltaTimesSensitivity) {
    // A wheel y is subtracted: 100 + 1 * 20 = 120 and 100 - 2 * 20 = 60. In the sideways case the
    // larger x replaces y and is added: 100 + 3 * 20 = 160. Past the elastic top the step is taken
    // whole, with no rubber band.
    const WheelCase cases[] = {
        {"wheel toward the user shows what is below",
         ScrollRect::MovementType::Elastic,
         100,
         {0, -1},
         120},
        {"wheel away shows what is above", ScrollRect::MovementType::Elastic, 100, {0, 2}, 60},
        {"a sideways wheel scrolls a vertical view",
         ScrollRect::MovementType::Elastic,
         100,
         {3, 1},
         160},
        {"elastic may pass the top, and eases back later",
         ScrollRect::MovementType::Elastic,
         0,
         {0, 1},
         -20},
        {"clamped stops at the top", ScrollRect::MovementType::Clamped, 10, {0, 1}, 0},
        {"clamped stops at the bottom", ScrollRect::MovementType::Clamped, 790, {0, -1}, 800},
    };
    for (const WheelCase& c : cases) {
        ScrollView v(c.type);
        v.content->SetAnchoredPosition({0, c.startY});
        v.scroll->SetScrollSensitivity(20);
        v.pointer.position = {100, 100};
        v.pointer.scrollDelta = c.wheel;
        // No frame runs before the checks, so the -20 is read before the spring can pull it back.
        v.scroll->OnScroll(v.pointer);
        EXPECT_FLOAT_EQ(v.y(), c.expectedY) << c.name;
        EXPECT_EQ(v.content->anchoredPosition().x, 0.0f) << c.name;
    }
}

TEST(ScrollRect, DragStartedOnAButtonScrollsTheViewWithoutClickingIt) {
    ScrollView v;
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* raycaster = GameObject::Create("Raycaster")->AddComponent<uitest::FakeRaycaster>();
    // The card is a child of the content, so a drag that starts on its Button has to climb to the
    // ScrollRect on the view.
    RectTransform* card = MakeRect("Card", v.content, {0, 1}, {0, 1}, {0, 0}, {200, 200});
    int clicks = 0;
    card->gameObject()->AddComponent<engine::Button>()->onClick().AddListener([&] { ++clicks; });
    raycaster->Add(card->gameObject(), engine::Rect(0, 0, 200, 200));

    // Press and release are both injected before a single frame, and the click must arrive within
    // it.
    UIInput::InjectPress(0, {100, 100});
    UIInput::InjectRelease(0, {100, 100});
    v.Frame();
    EXPECT_EQ(clicks, 1) << "a tap clicks";
    EXPECT_EQ(v.y(), 0.0f);

    UIInput::InjectPress(0, {100, 100});
    v.Frame();
    // This move of 30 crosses the threshold and becomes the drag's starting point, so only the
    // next 30, from 130 to 160, scrolls.
    UIInput::InjectMove(0, {100, 130});
    v.Frame();
    EXPECT_EQ(v.y(), 0.0f) << "the drag starts where it crossed the threshold";
    UIInput::InjectMove(0, {100, 160});
    EXPECT_EQ(v.Frame(), 1u);
    EXPECT_FLOAT_EQ(v.y(), 30.0f);
    UIInput::InjectRelease(0, {100, 160});
    v.Frame();
    EXPECT_GT(v.y(), 30.0f) << "let go, it coasts on";
    EXPECT_EQ(clicks, 1) << "the drag was no click";

    // Without this the fling would still be running and would add its own movement to the wheel's.
    v.scroll->StopMovement();
    float before = v.y();
    UIInput::InjectScroll({100, 100}, {0, -2});
    v.Frame();
    EXPECT_FLOAT_EQ(v.y(), before + 2.0f) << "the wheel over the card scrolls the view";
}

}  // namespace
