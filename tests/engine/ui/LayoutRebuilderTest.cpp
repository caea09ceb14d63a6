/*
 * Checks when layouts are rebuilt and how often, by counting the calls a rebuild makes on test
 * components. The fixture builds a row and lets one frame settle it, so a test starts with one
 * rebuild done. A test then changes something, which only marks the layout, runs a frame and
 * compares the count and the children's boxes. Running further frames shows that a rebuild does
 * not mark its own layout again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "LayoutTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::ContentSizeFitter;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::RectTransform;
using engine::Vector2;
using engine::VerticalLayoutGroup;
using layout_test::ExpectBox;
using layout_test::LayoutFixture;

// A 40 x 20 element that counts how often a rebuild asks it for its sizes.
class CountingElement : public engine::UIBehaviour, public engine::ILayoutElement {
  public:
    void CalculateLayoutInputHorizontal() override { ++horizontal; }
    void CalculateLayoutInputVertical() override { ++vertical; }
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return 40; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return 20; }
    float flexibleHeight() const override { return -1; }
    // A LayoutElement added to the same object can still change the outcome: asking for 70 makes
    // the child 70 wide instead of 40.
    int layoutPriority() const override { return 0; }

    // Goes up by one in a rebuild, which is what lets Rebuilds() use it as the number of rebuilds.
    int horizontal = 0;
    int vertical = 0;
};

// Counts how often a rebuild runs the controllers of its object.
class CountingController : public engine::UIBehaviour, public engine::ILayoutController {
  public:
    // Only the horizontal call is counted, so a run that sets both axes counts once.
    void SetLayoutHorizontal() override { ++runs; }
    void SetLayoutVertical() override {}

    int runs = 0;
};

class LayoutRebuilderTest : public LayoutFixture {
  protected:
    // A 300 x 100 row of two counting children that do not expand.
    void SetUp() override {
        root_ = Rect("row", nullptr, {300, 100});
        group_ = root_->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group_->SetChildForceExpandWidth(false);
        group_->SetChildForceExpandHeight(false);
        // The cells start at 1 x 1, so the 40 x 20 boxes in the tests come from the group and the
        // counting elements.
        for (RectTransform*& child : children_) {
            child = Rect("cell", root_, {1, 1});
            counters_.push_back(child->gameObject()->AddComponent<CountingElement>());
        }
        // Uses up the marks left by building the row, so that later counts come from the test's
        // own changes.
        engine_.RunFrame();
    }

    // The second child stays active throughout.
    int Rebuilds() const { return counters_[1]->horizontal; }

    RectTransform* root_ = nullptr;
    HorizontalLayoutGroup* group_ = nullptr;
    RectTransform* children_[2] = {};
    // In the same order as children_, so equal indexes belong to the same object.
    std::vector<CountingElement*> counters_;
};

TEST_F(LayoutRebuilderTest, AMarkedLayoutIsRebuiltOnceInTheRenderPhase) {
    EXPECT_EQ(Rebuilds(), 1);
    ExpectBox(*children_[1], {40, 0, 40, 20});
    EXPECT_EQ(counters_[0]->vertical, 1);

    // Two changes before one frame leave a single rebuild, which uses the last value: 40 + 12 =
    // 52.
    group_->SetSpacing(10);
    group_->SetSpacing(12);
    // Nothing moves before the frame draws.
    ExpectBox(*children_[1], {40, 0, 40, 20});
    engine_.RunFrame();
    EXPECT_EQ(Rebuilds(), 2);
    ExpectBox(*children_[1], {52, 0, 40, 20});
}

TEST_F(LayoutRebuilderTest, NothingIsRebuiltInAFrameWhereNothingChanged) {
    engine_.RunFrames(3);
    EXPECT_EQ(Rebuilds(), 1);
    // Setting a property to the value it has changes nothing either.
    group_->SetSpacing(0);
    engine_.RunFrame();
    EXPECT_EQ(Rebuilds(), 1);
}

// The forced rebuild also settles the mark that SetSpacing left. Otherwise the frames after it
// would raise the count to 3.
TEST_F(LayoutRebuilderTest, ForceRebuildIsImmediateAndLeavesNothingForTheFrame) {
    group_->SetSpacing(10);
    LayoutRebuilder::ForceRebuildLayoutImmediate(root_);
    EXPECT_EQ(Rebuilds(), 2);
    ExpectBox(*children_[1], {50, 0, 40, 20});
    engine_.RunFrames(2);
    EXPECT_EQ(Rebuilds(), 2);
}

// The steps build on each other and must keep their order. The first child becomes 70 wide, which
// puts the second at 70. The extra child adds 40, for 110, until it moves away. Aligned right, the
// 110-wide row starts at 300 - 110 = 190, so the second child is at 260, and in a group 200 wide
// at 90 + 70 = 160.
TEST_F(LayoutRebuilderTest, ChangesThatMoveChildrenMarkTheLayout) {
    struct Step {
        const char* name;
        std::function<void()> change;
        float secondLeft;
    };
    // Filled by the step that adds a child and used by the one that moves it away, so the lambdas
    // capture it by reference.
    RectTransform* extra = nullptr;
    auto* graphic = children_[1]->gameObject()->AddComponent<engine::Graphic>();
    // Adding the graphic may mark the layout, and this frame keeps that out of the first step's
    // count.
    engine_.RunFrame();
    const Step steps[] = {
        {"a child's layout element changes",
         [&] { children_[0]->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(70); },
         70},
        {"a child is deactivated", [&] { children_[0]->gameObject()->SetActive(false); }, 0},
        {"a child is activated", [&] { children_[0]->gameObject()->SetActive(true); }, 70},
        {"a child is added first",
         [&] {
             extra = Rect("extra", root_, {1, 1});
             extra->gameObject()->AddComponent<CountingElement>();
             extra->SetAsFirstSibling();
         },
         110},
        {"a child is moved away", [&] { extra->SetParent(nullptr, false); }, 70},
        {"a graphic marks its layout", [&] { graphic->SetLayoutDirty(); }, 70},
        {"the alignment changes",
         [&] { group_->SetChildAlignment(engine::TextAnchor::UpperRight); }, 260},
        {"the group is resized",
         [&] {
             root_->SetSizeDelta({200, 100});
         },
         160},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        int before = Rebuilds();
        step.change();
        engine_.RunFrame();
        EXPECT_EQ(Rebuilds(), before + 1);
        EXPECT_NEAR(layout_test::BoxInParent(*children_[1]).left, step.secondLeft, 1e-3f);
        // Placing children changes their rects. If that marked the layout again, this frame would
        // show another rebuild.
        engine_.RunFrame();
        EXPECT_EQ(Rebuilds(), before + 1) << "settles in one frame";
    }
}

// The new height has to go up through the row to the column and come back down as the row's size,
// all in one rebuild. The row prefers the larger of its children's heights, first 20 and then 60.
TEST_F(LayoutRebuilderTest, NestedLayoutsRebuildFromTheOutermostGroup) {
    // A column holding the row; the column fits its height to the row's preferred height.
    RectTransform* column = Rect("column", nullptr, {300, 500});
    column->gameObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    column->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    root_->SetParent(column, false);
    engine_.RunFrame();
    int before = Rebuilds();
    EXPECT_FLOAT_EQ(column->rect().height, 20);

    auto* tall = children_[1]->gameObject()->AddComponent<LayoutElement>();
    tall->SetPreferredHeight(60);
    engine_.RunFrame();
    EXPECT_EQ(Rebuilds(), before + 1);
    EXPECT_FLOAT_EQ(column->rect().height, 60);
    EXPECT_FLOAT_EQ(root_->rect().height, 60);
    engine_.RunFrames(2);
    EXPECT_EQ(Rebuilds(), before + 1);
}

TEST_F(LayoutRebuilderTest, ALayoutInsideAPlainChildOfAnotherSettlesInTheSameFrame) {
    // column > holder (no group: the row below is a layout of its own) > row, stretched.
    RectTransform* column = Rect("column", nullptr, {300, 500});
    column->gameObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    RectTransform* holder = Rect("holder", column, {1, 1});
    auto* height = holder->gameObject()->AddComponent<LayoutElement>();
    height->SetPreferredHeight(100);
    root_->SetParent(holder, false);
    // Anchors at opposite corners and a zero size delta make the row exactly as large as the
    // holder, so it is resized whenever the column resizes the holder.
    root_->SetAnchorMin({0, 0});
    root_->SetAnchorMax({1, 1});
    root_->SetSizeDelta({0, 0});
    group_->SetChildAlignment(engine::TextAnchor::LowerLeft);
    auto* rowRuns = root_->gameObject()->AddComponent<CountingController>();
    engine_.RunFrame();
    // Aligned to the bottom of a row 100 high, a child 20 high has its top at 80. At a height of
    // 60 the top is at 40.
    ExpectBox(*children_[1], {40, 80, 40, 20});
    int before = rowRuns->runs;

    height->SetPreferredHeight(60);
    engine_.RunFrame();
    ExpectBox(*children_[1], {40, 40, 40, 20});
    EXPECT_EQ(rowRuns->runs, before + 1);
    engine_.RunFrames(2);
    EXPECT_EQ(rowRuns->runs, before + 1);

    // Marked on its own as well, it still runs once.
    height->SetPreferredHeight(80);
    group_->SetSpacing(4);
    engine_.RunFrame();
    // Both changes show after one run: 40 + 4 = 44 across and 80 - 20 = 60 down.
    ExpectBox(*children_[1], {44, 60, 40, 20});
    EXPECT_EQ(rowRuns->runs, before + 2);
    engine_.RunFrame();
    EXPECT_EQ(rowRuns->runs, before + 2);
}

TEST_F(LayoutRebuilderTest, ADestroyedChildLeavesItsPlace) {
    engine::Object::Destroy(children_[0]->gameObject());
    // Gone at the end of this frame; laid out without it in the next.
    engine_.RunFrame();
    engine_.RunFrame();
    ExpectBox(*children_[1], {0, 0, 40, 20});
}

TEST_F(LayoutRebuilderTest, DisabledGroupsAndDestroyedRootsAreLeftAlone) {
    // With the group off, a position set by hand has to survive the frame.
    group_->SetEnabled(false);
    children_[1]->SetAnchoredPosition({5, -5});
    engine_.RunFrame();
    EXPECT_EQ(children_[1]->anchoredPosition(), Vector2(5, -5));

    // The child's element marks the layout while the whole tree goes away.
    children_[1]->gameObject()->AddComponent<LayoutElement>();
    group_->SetEnabled(true);
    engine_.RunFrame();
    engine::Object::Destroy(root_->gameObject());
    // Nothing is compared after this. The test passes if the frames run through with the marked
    // root gone.
    engine_.RunFrames(2);
}

}  // namespace
