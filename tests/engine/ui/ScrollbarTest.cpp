/*
 * Checks a Scrollbar on its own and then bound to a ScrollRect. The bar turns its value and size
 * into the handle's anchors along the track, and turns presses and drags back into values. Once
 * bound, the ScrollRect brings the bar in line with the content when a frame runs, while a value
 * set on the bar moves the content at once. Bar builds the first scene and calls the pointer
 * handlers directly; BoundView builds the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::RectTransform;
using engine::Scrollbar;
using engine::ScrollRect;
using engine::Vector2;
using Direction = Scrollbar::Direction;

// Anchors and pivot keep the values a new RectTransform has; callers that need others set them
// afterwards.
RectTransform* MakeRect(const char* name, RectTransform* parent, Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name)->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent, false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A track covering the screen from (0, 0) to (200, 200) with a handle stretched across it;
// the handle's span along the axis follows value and size.
struct Bar {
    // Initialisers run in declaration order: the engine, then the track, then the handle that
    // takes the track as its parent. Reordering these members would break that.
    engine::Engine engine;
    RectTransform* track = MakeRect("Track", nullptr, {100, 100}, {200, 200});
    RectTransform* handle = MakeRect("Handle", track, {0, 0}, {0, 0});
    Scrollbar* bar = nullptr;
    std::vector<float> values;
    PointerEventData pointer;

    explicit Bar(Direction direction = Direction::LeftToRight, float size = 0.25f) {
        // With anchors at opposite corners and a zero size delta the handle fills its track; the
        // bar then narrows the anchors along its own axis.
        handle->SetAnchorMin({0, 0});
        handle->SetAnchorMax({1, 1});
        // The component sits on an object of its own, so the handle is its only link to the track.
        bar = GameObject::Create("Scrollbar")->AddComponent<Scrollbar>();
        bar->SetDirection(direction);
        bar->SetSize(size);
        bar->SetHandleRect(handle);
        // Added last, so the recorded values hold nothing from the set-up.
        bar->onValueChanged().AddListener([this](float v) { values.push_back(v); });
        pointer.button = PointerEventData::InputButton::Left;
    }

    // No frame runs here, so a page has to happen inside these calls.
    void Press(Vector2 at) {
        pointer.position = at;
        bar->OnPointerDown(pointer);
        bar->OnPointerUp(pointer);
    }
    // The pointer goes down and the drag begins at the first point, so the bar can note where the
    // handle was gripped before the pointer jumps to the second.
    void Drag(Vector2 from, Vector2 to) {
        pointer.position = from;
        bar->OnPointerDown(pointer);
        bar->OnInitializePotentialDrag(pointer);
        bar->OnBeginDrag(pointer);
        pointer.position = to;
        bar->OnDrag(pointer);
        bar->OnPointerUp(pointer);
    }
};

TEST(Scrollbar, HandleSpansItsShareOfTheTrackAtTheValue) {
    struct Case {
        Direction direction;
        float value;
        Vector2 anchorMin;
        Vector2 anchorMax;
    };
    // A size of 0.25 leaves 0.75 of travel, so the handle starts at value * 0.75: a value of 0.5
    // gives 0.375..0.625. RightToLeft and TopToBottom count from the far end, so 0 gives 0.75..1.
    // These fractions are exact in a float, which is why plain equality will do.
    const Case cases[] = {
        {Direction::LeftToRight, 0, {0, 0}, {0.25f, 1}},
        {Direction::LeftToRight, 1, {0.75f, 0}, {1, 1}},
        {Direction::LeftToRight, 0.5f, {0.375f, 0}, {0.625f, 1}},
        {Direction::RightToLeft, 0, {0.75f, 0}, {1, 1}},
        {Direction::BottomToTop, 1, {0, 0.75f}, {1, 1}},
        {Direction::TopToBottom, 0, {0, 0.75f}, {1, 1}},
        {Direction::TopToBottom, 1, {0, 0}, {1, 0.25f}},
    };
    for (const Case& c : cases) {
        Bar b(c.direction);
        b.bar->SetValue(c.value);
        EXPECT_EQ(b.handle->anchorMin(), c.anchorMin)
            << static_cast<int>(c.direction) << " at " << c.value;
        EXPECT_EQ(b.handle->anchorMax(), c.anchorMax)
            << static_cast<int>(c.direction) << " at " << c.value;
    }
}

TEST(Scrollbar, ValueIsClampedAndSteppedAndToldOnlyWhenItChanges) {
    Bar b;
    b.bar->SetValue(1.5f);
    EXPECT_EQ(b.bar->value(), 1.0f);
    b.bar->SetValue(1.0f);
    // Five steps are the multiples of 1/4, so 0.3 rounds to 0.25 and 0.9 to 1.
    b.bar->SetNumberOfSteps(5);
    b.bar->SetValue(0.3f);
    EXPECT_EQ(b.bar->value(), 0.25f);
    b.bar->SetValueWithoutNotify(0.9f);
    EXPECT_EQ(b.bar->value(), 1.0f);
    // Four calls leave two entries: the repeated 1.0 changed nothing, and the last value was set
    // without notifying.
    EXPECT_EQ(b.values, (std::vector<float>{1.0f, 0.25f}));
    b.bar->SetSize(2);
    EXPECT_EQ(b.bar->size(), 1.0f);
}

TEST(Scrollbar, DraggingTheHandleKeepsTheGrip) {
    {
        Bar b;
        // The handle spans x 0..50; grabbed at 25 and moved to 100 its middle is at 100.
        b.Drag({25, 100}, {100, 100});
        EXPECT_FLOAT_EQ(b.bar->value(), 0.5f);
        // Grabbed at its left end and pulled past the track's end.
        b.Drag({75, 100}, {180, 100});
        // The grip is 25 left of the middle, so the drag asks for a middle at 205; it stops at
        // 175, where the handle meets the end.
        EXPECT_FLOAT_EQ(b.bar->value(), 1.0f);
        // Now at 150..200: grabbed 15 left of its middle, moved to 130: its middle at 145.
        b.Drag({160, 100}, {130, 100});
        // A middle at 145 puts the handle's left end at 120, out of the 150 it can travel.
        EXPECT_FLOAT_EQ(b.bar->value(), 120.0f / 150.0f);
    }
    Bar reversed(Direction::TopToBottom);
    // Value 0 puts the handle at the top (y 150..200); dragged down by 75 is half-way.
    reversed.Drag({100, 175}, {100, 100});
    EXPECT_FLOAT_EQ(reversed.bar->value(), 0.5f);
}

TEST(Scrollbar, PressOnTheTrackPagesTowardIt) {
    {
        Bar b;
        b.Press({180, 100});
        EXPECT_FLOAT_EQ(b.bar->value(), 0.25f) << "a page is the handle's size";
        // This second page reaches 0.5 with the handle at 75..125, so the press at 30 lies before
        // it and pages back.
        b.Press({180, 100});
        b.Press({30, 100});
        EXPECT_FLOAT_EQ(b.bar->value(), 0.25f) << "back toward the press";
        // At 0.25 the handle spans 37.5..87.5, which includes 75.
        b.Press({75, 100});
        EXPECT_FLOAT_EQ(b.bar->value(), 0.25f) << "on the handle: no page";
        // Eleven steps lie 0.1 apart, and that replaces the handle's size as the page; a full page
        // from 0.25 would have ended at 0.5.
        b.bar->SetNumberOfSteps(11);
        b.Press({190, 100});
        EXPECT_FLOAT_EQ(b.bar->value(), 0.4f) << "with steps, one step";
    }
    Bar reversed(Direction::RightToLeft);
    // Values grow leftward here and the handle starts at 150..200, so a press at 20 pages forward.
    reversed.Press({20, 100});
    EXPECT_FLOAT_EQ(reversed.bar->value(), 0.25f);
}

// A 200 x 200 scroll view over the screen's (0, 0)..(200, 200) with a viewport child and a
// vertical scrollbar 20 wide along its right side; the content is 1000 high and hangs from the
// viewport's top-left corner.
struct BoundView {
    engine::Engine engine;
    RectTransform* view = MakeRect("View", nullptr, {100, 100}, {200, 200});
    RectTransform* viewport = MakeRect("Viewport", view, {0, 0}, {0, 0});
    RectTransform* content = MakeRect("Content", viewport, {0, 0}, {200, 1000});
    RectTransform* track = MakeRect("Track", view, {90, 0}, {20, 200});
    RectTransform* handle = MakeRect("Handle", track, {0, 0}, {0, 0});
    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;

    BoundView() {
        viewport->SetAnchorMin({0, 0});
        viewport->SetAnchorMax({1, 1});
        for (RectTransform* r : {content}) {
            r->SetAnchorMin({0, 1});
            r->SetAnchorMax({0, 1});
            r->SetPivot({0, 1});
            r->SetAnchoredPosition({0, 0});
        }
        handle->SetAnchorMin({0, 0});
        handle->SetAnchorMax({1, 1});
        bar = track->gameObject()->AddComponent<Scrollbar>();
        // BottomToTop makes the bar's 1 the top, which matches the ScrollRect's vertical
        // normalised position.
        bar->SetDirection(Direction::BottomToTop);
        bar->SetHandleRect(handle);
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(viewport);
        scroll->SetHorizontal(false);
        scroll->SetVerticalScrollbar(bar);
        // Brings the bar's size and value in line with the content, so a test can read them
        // straight away.
        engine.RunFrame();
    }
};

TEST(ScrollbarBinding, TheBarFollowsTheContentAndMovesIt) {
    BoundView v;
    EXPECT_FLOAT_EQ(v.bar->size(), 0.2f) << "200 of 1000 shown";
    EXPECT_FLOAT_EQ(v.bar->value(), 1.0f) << "the top shown";

    // 400 of the 800 the content can travel is half-way.
    v.content->SetAnchoredPosition({0, 400});
    v.engine.RunFrame();
    EXPECT_FLOAT_EQ(v.bar->value(), 0.5f);

    int told = 0;
    v.scroll->onValueChanged().AddListener([&](Vector2) { ++told; });
    v.bar->SetValue(0);
    EXPECT_FLOAT_EQ(v.content->anchoredPosition().y, 800.0f) << "the bar moves the content";
    // The second frame must stay silent: bringing the bar in line with the content is not a fresh
    // move.
    v.engine.RunFrame();
    v.engine.RunFrame();
    EXPECT_EQ(told, 1);
    EXPECT_FLOAT_EQ(v.bar->value(), 0.0f);

    v.scroll->SetVerticalScrollbar(nullptr);
    v.bar->SetValue(1);
    EXPECT_FLOAT_EQ(v.content->anchoredPosition().y, 800.0f) << "an unbound bar moves nothing";
}

TEST(ScrollbarBinding, AutoHideShowsTheBarOnlyWhenThereIsMoreToSee) {
    for (auto visibility : {ScrollRect::ScrollbarVisibility::AutoHide,
                            ScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport}) {
        BoundView v;
        v.scroll->SetVerticalScrollbarVisibility(visibility);
        // When expanding, the viewport gives up the bar's width and the gap: 200 - 20 - 4 = 176.
        // Plain AutoHide leaves it at 200, with the bar lying over its right side.
        v.scroll->SetVerticalScrollbarSpacing(4);
        bool expands = visibility == ScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport;
        v.engine.RunFrame();
        EXPECT_TRUE(v.bar->gameObject()->activeSelf());
        EXPECT_EQ(v.viewport->rect().width, expands ? 176.0f : 200.0f);

        // 150 fits in the 200 high viewport, so the bar goes and any width it took is given back.
        v.content->SetSizeDelta({200, 150});
        v.engine.RunFrame();
        EXPECT_FALSE(v.bar->gameObject()->activeSelf());
        EXPECT_EQ(v.viewport->rect().width, 200.0f);

        // The ScrollRect does the showing, so a bar that is inactive still comes back once the
        // content outgrows the viewport.
        v.content->SetSizeDelta({200, 300});
        v.engine.RunFrame();
        EXPECT_TRUE(v.bar->gameObject()->activeSelf());
    }
}

}  // namespace
