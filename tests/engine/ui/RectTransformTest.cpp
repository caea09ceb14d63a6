/*
 * Checks how a rectangle's anchors, pivot, size delta and anchored position decide its rect and
 * local position, and which changes notify the components on it. The fixture gives the tests a 200
 * x 100 parent with a centred pivot, so its edges are at -100 and 100 across and at -50 and 50 up.
 * Tests place children under it, change the child, the parent or the hierarchy, and compare the
 * values read back. Unlike the boxes in the layout tests, y grows upwards here.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBehaviour.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using ui_test::ExpectNear;
using ui_test::MakeRect;

// Counts the notifications the interface layer sends.
class Recorder : public engine::UIBehaviour {
  public:
    // Also called when only the anchored position changes, so the count is not a count of size
    // changes alone.
    void OnRectTransformDimensionsChange() override { ++dimensions; }
    void OnTransformParentChanged() override { ++parents; }
    int dimensions = 0;
    int parents = 0;
};

class RectTransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent_ = MakeRect("parent");
        parent_->SetSizeDelta({200, 100});
    }

    engine::Engine engine_;
    RectTransform* parent_ = nullptr;
};

TEST_F(RectTransformTest, NewRectHasCentredAnchorsAndPivotAndSize100) {
    RectTransform* rect = MakeRect("child", parent_);
    ExpectNear(rect->anchorMin(), {0.5f, 0.5f}, "anchorMin");
    ExpectNear(rect->anchorMax(), {0.5f, 0.5f}, "anchorMax");
    ExpectNear(rect->pivot(), {0.5f, 0.5f}, "pivot");
    ExpectNear(rect->rect(), Rect(-50, -50, 100, 100), "rect");
    // The rectangle takes the place of the object's transform and is not a second one beside it.
    EXPECT_EQ(rect->gameObject()->transform(), rect);
}

// Inside a 200 x 100 parent centred on its pivot (its rect runs from (-100, -50) to (100, 50)).
TEST_F(RectTransformTest, PlacementFollowsAnchorsPivotAndOffsets) {
    // `rect` is measured from the rectangle's own pivot and `local` from the parent's pivot. The
    // offsets run from the lower left anchor to the lower left corner and from the upper right
    // anchor to the upper right corner.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect rect;
        Vector3 local;
        Vector2 offsetMin, offsetMax;
    };
    // The size is the distance between the anchors plus the size delta: shrunk across, 200 - 20 =
    // 180. The local position starts from the point between the anchors that the pivot picks. In
    // the last case the pivot (0, 1) picks (-100, 50), and adding (5, -5) gives (-95, 45). Its
    // lower offset is the anchored position minus pivot times size delta: 5 - 0 = 5 and -5 + 10 =
    // 5.
    const std::vector<Case> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         Rect(-50, -50, 100, 100),
         {0, 0, 0},
         {-50, -50},
         {50, 50}},
        {"stretched both ways",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         Rect(-100, -50, 200, 100),
         {0, 0, 0},
         {0, 0},
         {0, 0}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {30, 40},
         Rect(0, 0, 30, 40),
         {-90, -30, 0},
         {10, 20},
         {40, 60}},
        {"top-right corner, pivot at its own",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {100, 100},
         Rect(-100, -100, 100, 100),
         {95, 45, 0},
         {-105, -105},
         {-5, -5}},
        {"stretched across, shrunk",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {-20, 10},
         Rect(-90, -5, 180, 10),
         {0, 0, 0},
         {10, -5},
         {-10, 5}},
        {"stretched, pivot off centre",
         {0, 0},
         {1, 1},
         {0, 1},
         {5, -5},
         {-10, -10},
         Rect(0, -90, 190, 90),
         {-95, 45, 0},
         {5, 5},
         {-5, -5}},
    };
    for (const Case& c : cases) {
        RectTransform* rect = MakeRect(c.name, parent_);
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchored);
        ExpectNear(rect->rect(), c.rect, c.name);
        ExpectNear(rect->localPosition(), c.local, c.name);
        ExpectNear(rect->offsetMin(), c.offsetMin, std::string(c.name) + " offsetMin");
        ExpectNear(rect->offsetMax(), c.offsetMax, std::string(c.name) + " offsetMax");
        // The anchored position has to read back as it was set, whatever the anchors and pivot
        // are.
        ExpectNear(rect->anchoredPosition(), c.anchored, c.name);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform* rect = MakeRect("child", parent_);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // The parent's corners are (-100, -50) and (100, 50). The two offsets move the edges to -90
    // and 90 across and to -40 and 30 up, which makes 180 x 70 with its centre at (0, -5). The
    // second call must leave the lower left corner where the first one put it.
    rect->SetOffsetMin({10, 10});
    rect->SetOffsetMax({-10, -20});
    ExpectNear(rect->rect(), Rect(-90, -35, 180, 70), "rect");
    ExpectNear(rect->localPosition(), {0, -5, 0}, "local position");
    ExpectNear(rect->offsetMin(), {10, 10}, "offsetMin");
    ExpectNear(rect->offsetMax(), {-10, -20}, "offsetMax");
}

TEST_F(RectTransformTest, SizeFromAnchorsAndFromParentEdges) {
    RectTransform* rect = MakeRect("child", parent_);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0.5f, 1});
    // These anchors span half the width and the full height, 100 x 100. To reach 40 and 120 the
    // size delta has to become 40 - 100 = -60 and 120 - 100 = 20.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 40);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
    ExpectNear(rect->rect().size(), {40, 120}, "size with current anchors");
    ExpectNear(rect->sizeDelta(), {-60, 20}, "size delta");

    struct Case {
        RectTransform::Edge edge;
        Vector2 anchor;
        Vector3 local;
    };
    // A 30-wide (or high) rectangle 10 in from each edge, pivot at its centre.
    const std::vector<Case> cases = {
        {RectTransform::Edge::Left, {0, 0.5f}, {-75, 0, 0}},
        {RectTransform::Edge::Right, {1, 0.5f}, {75, 0, 0}},
        {RectTransform::Edge::Bottom, {0.5f, 0}, {0, -25, 0}},
        {RectTransform::Edge::Top, {0.5f, 1}, {0, 25, 0}},
    };
    for (const Case& c : cases) {
        RectTransform* edged = MakeRect("edged", parent_);
        // The pivot ends up at the inset plus half the size from the edge, 10 + 15 = 25: -100 + 25
        // = -75 for the left edge and 50 - 25 = 25 for the top one.
        edged->SetInsetAndSizeFromParentEdge(c.edge, 10, 30);
        std::string what = "edge " + std::to_string(static_cast<int>(c.edge));
        bool horizontal =
            c.edge == RectTransform::Edge::Left || c.edge == RectTransform::Edge::Right;
        // Only the axis of the edge is compared. The other component is filled in with the
        // expected 0.5.
        ExpectNear(
            horizontal ? Vector2(edged->anchorMin().x, 0.5f) : Vector2(0.5f, edged->anchorMin().y),
            c.anchor, what);
        ExpectNear(edged->localPosition(), c.local, what);
        EXPECT_NEAR(horizontal ? edged->rect().width : edged->rect().height, 30, 1e-3f) << what;
    }
}

TEST_F(RectTransformTest, ParentResizeCarriesOnToDependentDescendantsOnly) {
    RectTransform* stretched = MakeRect("stretched", parent_);
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetSizeDelta({-20, -20});
    RectTransform* grandchild = MakeRect("grandchild", stretched);
    grandchild->SetAnchorMin({0, 0});
    grandchild->SetAnchorMax({1, 0});
    grandchild->SetSizeDelta({0, 10});
    RectTransform* cornered = MakeRect("cornered", parent_);
    cornered->SetAnchorMin({1, 1});
    cornered->SetAnchorMax({1, 1});
    cornered->SetAnchoredPosition({-10, -10});
    // The recorders are added after the rectangles are set up, so their counts start with the
    // parent's resize.
    auto* onStretched = stretched->gameObject()->AddComponent<Recorder>();
    auto* onGrandchild = grandchild->gameObject()->AddComponent<Recorder>();
    auto* onCornered = cornered->gameObject()->AddComponent<Recorder>();

    // The stretched child becomes 300 - 20 = 280 by 200 - 20 = 180, and the grandchild follows it
    // to 280. The corner moves to (150, 100), which puts the cornered child at (140, 90).
    parent_->SetSizeDelta({300, 200});

    ExpectNear(stretched->rect(), Rect(-140, -90, 280, 180), "stretched child");
    EXPECT_NEAR(grandchild->rect().width, 280, 1e-3f);
    // The corner child moves with the corner but keeps its rect and anchored position.
    ExpectNear(cornered->localPosition(), {140, 90, 0}, "cornered child");
    ExpectNear(cornered->anchoredPosition(), {-10, -10}, "cornered anchored position");
    // Width and height change together, yet that makes one notification. The cornered child gets
    // none although it moved.
    EXPECT_EQ(onStretched->dimensions, 1);
    EXPECT_EQ(onGrandchild->dimensions, 1);
    EXPECT_EQ(onCornered->dimensions, 0);

    cornered->SetAnchoredPosition({-20, -10});
    EXPECT_EQ(onCornered->dimensions, 1);
    cornered->SetAnchoredPosition({-20, -10});
    EXPECT_EQ(onCornered->dimensions, 1) << "an unchanged value notifies nobody";
}

TEST_F(RectTransformTest, LocalPositionSetDirectlyMovesTheAnchoredPosition) {
    RectTransform* rect = MakeRect("child", parent_);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    // The anchors are at (-100, -50), so the anchored position becomes (-80 + 100, -40 + 50) =
    // (20, 10), and z is taken over as it is.
    rect->SetLocalPosition({-80, -40, 3});
    ExpectNear(rect->anchoredPosition3D(), {20, 10, 3}, "anchored position");
    // The anchored position is what stays fixed. The corner is now at (-50, -50), so the child
    // moves to (-50 + 20, -50 + 10) = (-30, -40).
    parent_->SetSizeDelta({100, 100});
    ExpectNear(rect->localPosition(), {-30, -40, 3}, "after the parent shrank");
}

TEST_F(RectTransformTest, WorldCornersFollowTheParentsPlacement) {
    parent_->SetLocalPosition({10, 20, 0});
    parent_->SetLocalScale({2, 2, 1});
    RectTransform* rect = MakeRect("child", parent_);
    rect->SetSizeDelta({10, 20});
    std::array<Vector3, 4> corners;
    // The child reaches 5 and 10 from its centre, doubled by the parent's scale to 10 and 20.
    // Around (10, 20) that runs from (0, 0) to (20, 40).
    rect->GetWorldCorners(corners);
    ExpectNear(corners[0], {0, 0, 0}, "bottom-left");
    ExpectNear(corners[1], {0, 40, 0}, "top-left");
    ExpectNear(corners[2], {20, 40, 0}, "top-right");
    ExpectNear(corners[3], {20, 0, 0}, "bottom-right");
}

TEST_F(RectTransformTest, ReparentingNotifiesTheMovedSubtreeAndResizesStretchedRects) {
    RectTransform* other = MakeRect("other");
    other->SetSizeDelta({50, 50});
    RectTransform* child = MakeRect("child", parent_);
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({0, 0});
    RectTransform* grandchild = MakeRect("grandchild", child);
    auto* onChild = child->gameObject()->AddComponent<Recorder>();
    auto* onGrandchild = grandchild->gameObject()->AddComponent<Recorder>();

    // The grandchild's own parent stays the same, but it is told as well because its chain of
    // parents changed. The child shrinks from 200 x 100 to 50 x 50, which is its one change of
    // dimensions.
    child->SetParent(other, false);

    EXPECT_EQ(onChild->parents, 1);
    EXPECT_EQ(onGrandchild->parents, 1);
    EXPECT_EQ(onChild->dimensions, 1);
    ExpectNear(child->rect().size(), {50, 50}, "stretched to the new parent");
}

// Kept local values are the rectangle's own: a new rectangle put under a parent whose pivot is
// not centred sits at its anchors, as one made there would; a kept world placement stays put.
TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPlacement) {
    RectTransform* bar = MakeRect("bar");
    // With the pivot at the top, the bar runs from -64 to 0, so its centre is at -32 and not at
    // its origin. Centred anchors refer to that point.
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({400, 64});
    bar->SetLocalPosition({10, 20, 0});
    RectTransform* label = MakeRect("label");
    // With false the anchored position (0, 0) is kept, so the local position has to become (0,
    // -32).
    label->SetParent(bar, false);
    ExpectNear(label->anchoredPosition(), {0, 0}, "anchored position kept");
    ExpectNear(label->localPosition(), {0, -32, 0}, "centred in the bar");

    RectTransform* stays = MakeRect("stays");
    stays->SetLocalPosition({5, 6, 0});
    // With true the world position is kept and the rest is worked out from it. Seen from the bar
    // at (10, 20) the point is (-5, -14), and measured from the anchors at (0, -32) it is (-5,
    // 18).
    stays->SetParent(bar, true);
    ExpectNear(stays->position(), {5, 6, 0}, "world placement kept");
    ExpectNear(stays->anchoredPosition(), {-5, 18}, "anchored position follows it");
}

}  // namespace
