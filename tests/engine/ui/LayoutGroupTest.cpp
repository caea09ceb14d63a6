/*
 * Checks where horizontal, vertical and grid layout groups put two to five children and which
 * sizes the groups report. Most tests describe their cases in tables of settings and expected
 * results. They build a group with its children, force a rebuild at once instead of waiting for a
 * frame, and compare what is drawn with the table. Boxes are measured from the parent's top left
 * corner, with top growing downwards. Looped cases destroy their group and run a frame before the
 * next one is built.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::GridLayoutGroup;
using engine::HorizontalLayoutGroup;
using engine::HorizontalOrVerticalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::RectOffset;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using engine::VerticalLayoutGroup;
using layout_test::Box;
using layout_test::ExpectBox;
using layout_test::LayoutFixture;

// Layout sizes of one child: widths then heights.
struct Sizes {
    // A -1 leaves a size unset: a missing minimum counts as 0, and a missing flexible size claims
    // no surplus.
    float minW, prefW, flexW, minH, prefH, flexH;
};

// Starts from a group that sizes its children but does not expand them, so a case changes only
// what it is about. Padding is in the order left, right, top, bottom: {10, 20, 5, 15} puts the
// first child at left 10 and top 5.
struct GroupSetup {
    bool controlWidth = true, controlHeight = true;
    bool expandWidth = false, expandHeight = false;
    bool scaleWidth = false;
    bool reverse = false;
    float spacing = 0;
    RectOffset padding;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// The expected boxes follow the order in which the children are created, so a reversed row still
// lists A first.
struct GroupCase {
    const char* name;
    Vector2 groupSize;
    GroupSetup setup;
    std::array<Box, 2> expected;
};

class LayoutGroupTest : public LayoutFixture {
  protected:
    // Takes the base class that rows and columns share, so one setup serves both. The defaults are
    // written too, so these settings never depend on what a new group starts with.
    void Configure(HorizontalOrVerticalLayoutGroup& group, const GroupSetup& s) {
        group.SetChildControlWidth(s.controlWidth);
        group.SetChildControlHeight(s.controlHeight);
        group.SetChildForceExpandWidth(s.expandWidth);
        group.SetChildForceExpandHeight(s.expandHeight);
        group.SetChildScaleWidth(s.scaleWidth);
        group.SetReverseArrangement(s.reverse);
        group.SetSpacing(s.spacing);
        group.SetPadding(s.padding);
        group.SetChildAlignment(s.alignment);
    }

    // The 100 x 100 start size is what remains when the group does not control its children's
    // sizes.
    RectTransform* Child(RectTransform& parent, const Sizes& s) {
        RectTransform* child = Rect("child", &parent, {100, 100});
        auto* e = child->gameObject()->AddComponent<LayoutElement>();
        e->SetMinWidth(s.minW);
        e->SetPreferredWidth(s.prefW);
        e->SetFlexibleWidth(s.flexW);
        e->SetMinHeight(s.minH);
        e->SetPreferredHeight(s.prefH);
        e->SetFlexibleHeight(s.flexH);
        return child;
    }

    // `scaleA` applies to the first child only. Boxes are measured as drawn, so a scale of 2
    // doubles the width that ExpectBox sees.
    template <class Group>
    void RunCases(const std::vector<GroupCase>& cases, const Sizes& a, const Sizes& b,
                  Vector3 scaleA = Vector3::one()) {
        for (const GroupCase& c : cases) {
            SCOPED_TRACE(c.name);
            RectTransform* root = Rect("group", nullptr, c.groupSize);
            auto* group = root->gameObject()->AddComponent<Group>();
            Configure(*group, c.setup);
            RectTransform* first = Child(*root, a);
            RectTransform* second = Child(*root, b);
            // The scale must be set before the rebuild, which uses it to decide where the second
            // child starts.
            first->SetLocalScale(scaleA);
            LayoutRebuilder::ForceRebuildLayoutImmediate(root);
            ExpectBox(*first, c.expected[0]);
            ExpectBox(*second, c.expected[1]);
            // A destroyed object goes away at the end of a frame, so one has to run before the
            // next case.
            engine::Object::Destroy(root->gameObject());
            engine_.RunFrame();
        }
    }
};

// Two children: A wants 20..50 wide and 10..30 high, B 20..100 wide and 0..40 high.
constexpr Sizes kA{20, 50, -1, 10, 30, -1};
constexpr Sizes kB{20, 100, -1, -1, 40, -1};

TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenInARow) {
    GroupSetup middle;
    // Together the children take 150 of 300, so the row starts at 75. Across the row each is
    // centred by its own height: (100 - 30) / 2 = 35 and (100 - 40) / 2 = 30.
    middle.alignment = TextAnchor::MiddleCenter;
    GroupSetup padded;
    padded.padding = {10, 20, 5, 15};
    padded.spacing = 6;
    GroupSetup expand;
    // Both children get the same weight, so the surplus of 150 adds 75 to each: 125 and 175.
    expand.expandWidth = true;
    GroupSetup reverse;
    reverse.reverse = true;
    GroupSetup stretchHeight;
    stretchHeight.expandHeight = true;
    GroupSetup lowerRight;
    lowerRight.alignment = TextAnchor::LowerRight;
    // The inner area ends at 296 across and 92 down. The row starts at 296 - 150 = 146, and the
    // tops are 92 - 30 = 62 and 92 - 40 = 52.
    lowerRight.padding = {0, 4, 0, 8};
    // Two cases are short of width. At 95 the minimums take 40 and the preferred sizes want 150,
    // so both children grow by (95 - 40) / (150 - 40), one half of their range: 20 + 15 = 35 and
    // 20 + 40 = 60. At 20 the minimums are kept although they do not fit, and B ends at 40,
    // outside the group.
    const std::vector<GroupCase> cases = {
        {"preferred sizes from the left", {300, 100}, {}, {{{0, 0, 50, 30}, {50, 0, 100, 40}}}},
        {"centred", {300, 100}, middle, {{{75, 35, 50, 30}, {125, 30, 100, 40}}}},
        {"padding and spacing", {300, 100}, padded, {{{10, 5, 50, 30}, {66, 5, 100, 40}}}},
        {"forced expansion shares the surplus",
         {300, 100},
         expand,
         {{{0, 0, 125, 30}, {125, 0, 175, 40}}}},
        {"between min and preferred when short of space",
         {95, 100},
         {},
         {{{0, 0, 35, 30}, {35, 0, 60, 40}}}},
        {"below the min size children overflow",
         {20, 100},
         {},
         {{{0, 0, 20, 30}, {20, 0, 20, 40}}}},
        {"reversed", {300, 100}, reverse, {{{100, 0, 50, 30}, {0, 0, 100, 40}}}},
        {"expanded height fills the inner height",
         {300, 100},
         stretchHeight,
         {{{0, 0, 50, 100}, {50, 0, 100, 100}}}},
        {"lower right after padding",
         {300, 100},
         lowerRight,
         {{{146, 62, 50, 30}, {196, 52, 100, 40}}}},
    };
    RunCases<HorizontalLayoutGroup>(cases, kA, kB);
}

// The weights divide only what is left beyond the preferred sizes. Of the surplus of 150, A gets a
// quarter, 37.5, and B the rest, 112.5.
TEST_F(LayoutGroupTest, FlexibleSizesShareTheSurplusByWeight) {
    const std::vector<GroupCase> cases = {
        {"weights 1 and 3", {300, 100}, {}, {{{0, 0, 87.5f, 30}, {87.5f, 0, 212.5f, 40}}}},
    };
    RunCases<HorizontalLayoutGroup>(cases, {20, 50, 1, 10, 30, -1}, {20, 100, 3, -1, 40, -1});
}

// The preferred sizes in kA and kB play no part here, because the group only moves the children.
TEST_F(LayoutGroupTest, WithoutSizeControlChildrenKeepTheirSizeAndAlignInTheirSpace) {
    GroupSetup left;
    left.controlWidth = left.controlHeight = false;
    left.expandWidth = true;
    GroupSetup centred = left;
    // A slot has 50 to spare, so centring moves its child in by 25, to 25 and 150 + 25 = 175. The
    // height has nothing to spare, so the tops stay at 0.
    centred.alignment = TextAnchor::MiddleCenter;
    // Both children keep 100 x 100; expansion gives each a 150-wide slot.
    const std::vector<GroupCase> cases = {
        {"left in each slot", {300, 100}, left, {{{0, 0, 100, 100}, {150, 0, 100, 100}}}},
        {"centred in each slot", {300, 100}, centred, {{{25, 0, 100, 100}, {175, 0, 100, 100}}}},
    };
    RunCases<HorizontalLayoutGroup>(cases, kA, kB);
}

TEST_F(LayoutGroupTest, ChildScaleCountsTowardTheSpaceTaken) {
    GroupSetup scaled;
    scaled.scaleWidth = true;
    // A is drawn twice as wide: it takes 100 and B starts after it.
    const std::vector<GroupCase> cases = {
        {"scaled first child", {300, 100}, scaled, {{{0, 0, 100, 30}, {100, 0, 100, 40}}}},
    };
    RunCases<HorizontalLayoutGroup>(cases, kA, kB, {2, 1, 1});
}

TEST_F(LayoutGroupTest, VerticalGroupPlacesChildrenInAColumn) {
    GroupSetup lowerRight;
    // The column is 150 high and starts at 300 - 150 = 150. The right edges meet at 100, which
    // gives lefts of 70 and 60.
    lowerRight.alignment = TextAnchor::LowerRight;
    GroupSetup expand;
    expand.expandHeight = true;
    expand.padding = {0, 0, 10, 10};
    // Padding and spacing come off before the surplus is shared: 300 - 20 - 5 = 275 is 125 more
    // than the preferred 150, so each child gains 62.5. B starts at 10 + 112.5 + 5 = 127.5.
    expand.spacing = 5;
    GroupSetup fullWidth;
    fullWidth.expandWidth = true;
    fullWidth.reverse = true;
    // A: 20..50 high and 30 wide; B: 20..100 high and 40 wide.
    const Sizes a{-1, 30, -1, 20, 50, -1};
    const Sizes b{-1, 40, -1, 20, 100, -1};
    const std::vector<GroupCase> cases = {
        {"lower right", {100, 300}, lowerRight, {{{70, 150, 30, 50}, {60, 200, 40, 100}}}},
        {"expanded with padding and spacing",
         {100, 300},
         expand,
         {{{0, 10, 30, 112.5f}, {0, 127.5f, 40, 162.5f}}}},
        {"reversed at full width", {100, 300}, fullWidth, {{{0, 100, 100, 50}, {0, 0, 100, 100}}}},
    };
    RunCases<VerticalLayoutGroup>(cases, a, b);
}

// The skipped children sit between the two that count, so any space left for them would push the
// last child to the right.
TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenTakeNoSpace) {
    RectTransform* root = Rect("group", nullptr, {300, 100});
    auto* group = root->gameObject()->AddComponent<HorizontalLayoutGroup>();
    Configure(*group, {});
    RectTransform* first = Child(*root, kA);
    RectTransform* ignored = Child(*root, kA);
    ignored->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* inactive = Child(*root, kA);
    inactive->gameObject()->SetActive(false);
    RectTransform* last = Child(*root, kB);
    // Set before the rebuild, so the value survives only if the group does not write to this
    // child.
    ignored->SetAnchoredPosition({7, 9});
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    ExpectBox(*first, {0, 0, 50, 30});
    ExpectBox(*last, {50, 0, 100, 40});
    EXPECT_EQ(ignored->anchoredPosition(), Vector2(7, 9));
    // Widths add up, 50 + 100 and 20 + 20, while the height is the larger preferred one.
    EXPECT_FLOAT_EQ(group->preferredWidth(), 150);
    EXPECT_FLOAT_EQ(group->minWidth(), 40);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 40);
}

TEST_F(LayoutGroupTest, GroupReportsTheSizesItsChildrenNeed) {
    RectTransform* root = Rect("group", nullptr, {300, 100});
    auto* group = root->gameObject()->AddComponent<VerticalLayoutGroup>();
    GroupSetup s;
    s.padding = {1, 2, 3, 4};
    s.spacing = 10;
    s.expandHeight = true;
    Configure(*group, s);
    Child(*root, kA);
    Child(*root, {20, 100, 2, -1, 40, -1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    // Across: the widest child plus padding; along: the sum plus spacing and padding.
    EXPECT_FLOAT_EQ(group->minWidth(), 23);
    EXPECT_FLOAT_EQ(group->preferredWidth(), 103);
    // Flexible sizes are weights, so padding and spacing are not added to them.
    EXPECT_FLOAT_EQ(group->flexibleWidth(), 2);
    // 10 + 0 for the children, 10 spacing and 7 padding make 27. The preferred height is 30 + 40 +
    // 17 = 87.
    EXPECT_FLOAT_EQ(group->minHeight(), 27);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 87);
    // Neither child sets a flexible height. Forced expansion counts each as 1.
    EXPECT_FLOAT_EQ(group->flexibleHeight(), 2);
}

struct GridCase {
    const char* name;
    // Decides where filling starts, not where the block sits: from the lower right the first cell
    // is at (110, 120), yet the block stays at the upper left.
    GridLayoutGroup::Corner corner = GridLayoutGroup::Corner::UpperLeft;
    GridLayoutGroup::Axis axis = GridLayoutGroup::Axis::Horizontal;
    GridLayoutGroup::Constraint constraint = GridLayoutGroup::Constraint::Flexible;
    int constraintCount = 2;
    // Places the block of used cells as a whole. Two columns and three rows make 210 x 170, so
    // centred it starts at (300 - 210) / 2 = 45 and (300 - 170) / 2 = 65.
    TextAnchor alignment = TextAnchor::UpperLeft;
    RectOffset padding;
    // Left and top of the five cells.
    std::array<Vector2, 5> cells;
};

// The number that fit is (300 + 10) / (100 + 10) rounded down, 2 columns, and (300 + 10) / (50 +
// 10) rounded down, 5 rows. The extra 10 is there because the last cell needs no spacing after it.
// The constraint count does not limit a flexible grid: the columns-first case has 2 and still
// fills five rows.
TEST_F(LayoutGroupTest, GridFillsCellsFromItsCornerAlongItsAxis) {
    using Corner = GridLayoutGroup::Corner;
    using Axis = GridLayoutGroup::Axis;
    using Constraint = GridLayoutGroup::Constraint;
    // 300 x 300 with 100 x 50 cells and 10 spacing: two columns fit, five rows.
    const GridCase cases[] = {
        {"rows from the upper left",
         Corner::UpperLeft,
         Axis::Horizontal,
         Constraint::Flexible,
         2,
         TextAnchor::UpperLeft,
         {},
         {{{0, 0}, {110, 0}, {0, 60}, {110, 60}, {0, 120}}}},
        {"centred block",
         Corner::UpperLeft,
         Axis::Horizontal,
         Constraint::Flexible,
         2,
         TextAnchor::MiddleCenter,
         {},
         {{{45, 65}, {155, 65}, {45, 125}, {155, 125}, {45, 185}}}},
        {"from the lower right",
         Corner::LowerRight,
         Axis::Horizontal,
         Constraint::Flexible,
         2,
         TextAnchor::UpperLeft,
         {},
         {{{110, 120}, {0, 120}, {110, 60}, {0, 60}, {110, 0}}}},
        {"columns first",
         Corner::UpperLeft,
         Axis::Vertical,
         Constraint::Flexible,
         2,
         TextAnchor::UpperLeft,
         {},
         {{{0, 0}, {0, 60}, {0, 120}, {0, 180}, {0, 240}}}},
        {"three fixed columns overflow the width",
         Corner::UpperLeft,
         Axis::Horizontal,
         Constraint::FixedColumnCount,
         3,
         TextAnchor::UpperLeft,
         {},
         {{{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}}},
        {"two fixed rows filled column by column",
         Corner::UpperLeft,
         Axis::Vertical,
         Constraint::FixedRowCount,
         2,
         TextAnchor::UpperLeft,
         {},
         {{{0, 0}, {0, 60}, {110, 0}, {110, 60}, {220, 0}}}},
        {"upper right inside padding",
         Corner::UpperRight,
         Axis::Horizontal,
         Constraint::Flexible,
         2,
         TextAnchor::UpperLeft,
         {5, 0, 7, 0},
         {{{115, 7}, {5, 7}, {115, 67}, {5, 67}, {115, 127}}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* root = Rect("grid", nullptr, {300, 300});
        auto* grid = root->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 10});
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.constraintCount);
        grid->SetChildAlignment(c.alignment);
        grid->SetPadding(c.padding);
        std::vector<RectTransform*> children;
        // The cells start at 7 x 7, so a box of 100 x 50 has to come from the grid.
        for (int i = 0; i < 5; ++i)
            children.push_back(Rect("cell" + std::to_string(i), root, {7, 7}));
        LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            ExpectBox(*children[i], {c.cells[i].x, c.cells[i].y, 100, 50});
        }
        engine::Object::Destroy(root->gameObject());
        engine_.RunFrame();
    }
}

// In the flexible case the minimum width is one column, 100, and the preferred one three columns,
// 3 x 100 + 2 x 10 = 320. The height follows from the two columns that really fit: five children
// need three rows, 170. With a fixed count, the children settle the other direction: five in three
// columns need two rows, 110, and seven in three rows need three columns, 320.
TEST_F(LayoutGroupTest, GridReportsItsSizeFromCountAndConstraint) {
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        int count;
        Vector2 minSize, preferredSize;
    };
    using Constraint = GridLayoutGroup::Constraint;
    // 100 x 50 cells, spacing 10; the group is 300 wide, so two columns fit.
    const Case cases[] = {
        {"flexible: square-ish preferred, rows from the width",
         Constraint::Flexible,
         5,
         {100, 170},
         {320, 170}},
        {"three columns", Constraint::FixedColumnCount, 5, {320, 110}, {320, 110}},
        {"three rows", Constraint::FixedRowCount, 7, {320, 170}, {320, 170}},
        {"no children", Constraint::Flexible, 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* root = Rect("grid", nullptr, {300, 300});
        auto* grid = root->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 10});
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(3);
        for (int i = 0; i < c.count; ++i)
            Rect("cell", root, {7, 7});
        LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        EXPECT_FLOAT_EQ(grid->minWidth(), c.minSize.x);
        EXPECT_FLOAT_EQ(grid->preferredWidth(), c.preferredSize.x);
        EXPECT_FLOAT_EQ(grid->minHeight(), c.minSize.y);
        EXPECT_FLOAT_EQ(grid->preferredHeight(), c.preferredSize.y);
        // A grid asks for no share of its parent's surplus.
        EXPECT_FLOAT_EQ(grid->flexibleWidth(), -1);
        engine::Object::Destroy(root->gameObject());
        engine_.RunFrame();
    }
}

}  // namespace
