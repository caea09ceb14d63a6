#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LayoutTestSupport.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::AspectRatioFitter;
using engine::ContentSizeFitter;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::LayoutUtility;
using engine::RectTransform;
using engine::Vector2;
using layout_test::LayoutFixture;

// What a label or image reports: fixed sizes at priority 0.
class ContentElement : public engine::UIBehaviour, public engine::ILayoutElement {
  public:
    // Nothing to compute: the getters below read the fields directly, so a test may change them up
    // to the moment it asks for a size.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return min.x; }
    float preferredWidth() const override { return preferred.x; }
    float flexibleWidth() const override { return flexible; }
    float minHeight() const override { return min.y; }
    float preferredHeight() const override { return preferred.y; }
    float flexibleHeight() const override { return flexible; }
    int layoutPriority() const override { return priority; }

    Vector2 min{10, 5};
    Vector2 preferred{80, 20};
    // A negative size means no opinion. The utility then reports 0, not -1, when no other element
    // has one.
    float flexible = -1;
    int priority = 0;
};

class LayoutElementTest : public LayoutFixture {};

// Disabled elements and unset values are left out first, then the highest priority wins and equals
// are settled by the larger value. The minimum is worked out by itself and applied last.
TEST_F(LayoutElementTest, TheHighestPriorityWithAValueDecides) {
    struct Case {
        const char* name;
        float elementPreferred;
        int elementPriority;
        bool elementEnabled;
        float contentMin;
        float expectedPreferred;
    };
    // Traced for the last case: the element's 50 beats the content's 80 by priority 1 over 0, then
    // is raised to the content's minimum of 90. At equal priority 50 loses to 80, but 120 wins.
    const Case cases[] = {
        {"a set value wins over content", 50, 1, true, 10, 50},
        {"unset leaves the content's", -1, 1, true, 10, 80},
        {"a lower priority loses", 50, -1, true, 10, 80},
        {"equal priority: the largest", 50, 0, true, 10, 80},
        {"equal priority: the largest, element's", 120, 0, true, 10, 120},
        {"a disabled element does not count", 50, 1, false, 10, 80},
        {"NaN is no opinion", std::nanf(""), 1, true, 10, 80},
        // Preferred never falls below min.
        {"min above preferred", 50, 1, true, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rect = Rect("item", nullptr, {1, 1});
        auto* content = rect->gameObject()->AddComponent<ContentElement>();
        content->min.x = c.contentMin;
        // Both components sit on the same object, so they compete for the same size. Just the
        // preferred width of this one is set.
        auto* element = rect->gameObject()->AddComponent<LayoutElement>();
        element->SetPreferredWidth(c.elementPreferred);
        element->SetLayoutPriority(c.elementPriority);
        element->SetEnabled(c.elementEnabled);
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rect), c.expectedPreferred);
        // The element has no minimum of its own, so the content's stands even where the element
        // has the higher priority.
        EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(*rect), c.contentMin);
        // Nobody has a flexible opinion: 0.
        EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(*rect), 0);
        // Each property is decided separately: winning the width gives the element no say in the
        // height, where it has no value.
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*rect), 20);
    }
}

TEST_F(LayoutElementTest, AnObjectWithoutElementsHasNoSize) {
    // The rectangle's own 40 x 40 does not count as a wish; sizes come from layout elements alone.
    RectTransform* rect = Rect("plain", nullptr, {40, 40});
    for (int axis : {0, 1}) {
        EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(*rect, axis), 0);
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*rect, axis), 0);
        EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleSize(*rect, axis), 0);
    }
}

// The ratio is width over height. Fitting takes the largest such shape inside the parent,
// enveloping the smallest that covers it. For ratio 2 in 400 x 300, the full width gives 400 x
// 200, which fits; covering needs the full height, and so 600 x 300. For a square the deciding
// side changes: 300 to fit, 400 to cover.
TEST_F(LayoutElementTest, AspectRatioFitterModes) {
    using Mode = AspectRatioFitter::AspectMode;
    struct Case {
        const char* name;
        Mode mode;
        float ratio;
        Vector2 expectedSize;
    };
    // The object starts at 200 x 100 inside a 400 x 300 parent.
    const Case cases[] = {
        {"none", Mode::None, 2, {200, 100}},
        {"width controls height", Mode::WidthControlsHeight, 4, {200, 50}},
        {"height controls width", Mode::HeightControlsWidth, 0.5f, {50, 100}},
        {"fit a wide shape in the parent", Mode::FitInParent, 2, {400, 200}},
        {"fit a square in the parent", Mode::FitInParent, 1, {300, 300}},
        {"envelope the parent with a wide shape", Mode::EnvelopeParent, 2, {600, 300}},
        {"envelope the parent with a square", Mode::EnvelopeParent, 1, {400, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* parent = Rect("parent", nullptr, {400, 300});
        RectTransform* rect = Rect("fitted", parent, {200, 100});
        auto* fitter = rect->gameObject()->AddComponent<AspectRatioFitter>();
        fitter->SetAspectMode(c.mode);
        fitter->SetAspectRatio(c.ratio);
        // Rebuilds at once, so the size can be read without running a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        EXPECT_EQ(rect->rect().size(), c.expectedSize)
            << rect->rect().width << " x " << rect->rect().height;
        // These two modes place the rectangle as well as size it; the others are not checked for
        // position.
        if (c.mode == Mode::FitInParent || c.mode == Mode::EnvelopeParent) {
            EXPECT_EQ(rect->anchoredPosition(), Vector2::zero()) << "centred";
        }
        engine::Object::Destroy(parent->gameObject());
        engine_.RunFrame();
    }
}

TEST_F(LayoutElementTest, AspectRatioFitterFollowsItsParent) {
    RectTransform* parent = Rect("parent", nullptr, {400, 300});
    RectTransform* rect = Rect("fitted", parent, {10, 10});
    auto* fitter = rect->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fitter->SetAspectRatio(2);
    engine_.RunFrame();
    EXPECT_EQ(rect->rect().size(), Vector2(400, 200));
    // The fitter itself is not touched: the parent's new size alone must lead to a new fit. At 100
    // wide the width is now the tighter side, giving 100 x 50.
    parent->SetSizeDelta({100, 300});
    engine_.RunFrame();
    EXPECT_EQ(rect->rect().size(), Vector2(100, 50));
}

TEST_F(LayoutElementTest, AspectRatioIsKeptPositive) {
    RectTransform* rect = Rect("fitted", nullptr, {100, 100});
    auto* fitter = rect->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    // The height is the width divided by the ratio, so 0 would make it infinite and NaN would
    // spread into the rectangle. The setter must replace such values with a positive one.
    for (float bad : {0.0f, -2.0f, std::nanf("")}) {
        fitter->SetAspectRatio(bad);
        // Also fails for a stored NaN, since no comparison with NaN is true.
        EXPECT_GT(fitter->aspectRatio(), 0) << bad;
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        EXPECT_TRUE(std::isfinite(rect->rect().height)) << bad;
    }
}

// The fitter reads what the layout group on the same object reports for its children, and an
// unconstrained direction keeps the size it had.
TEST_F(LayoutElementTest, ContentSizeFitterSizesToTheLayoutOfItsObject) {
    using Fit = ContentSizeFitter::FitMode;
    struct Case {
        const char* name;
        Fit horizontal, vertical;
        Vector2 expectedSize;
    };
    // A column of two children, 10..60 and 25..40 wide, 30 and 40 high, with spacing 5 and
    // padding 2 at the top and 3 at the bottom.
    const Case cases[] = {
        {"unconstrained", Fit::Unconstrained, Fit::Unconstrained, {500, 500}},
        {"preferred height", Fit::Unconstrained, Fit::PreferredSize, {500, 80}},
        {"min width", Fit::MinSize, Fit::Unconstrained, {25, 500}},
        {"preferred both", Fit::PreferredSize, Fit::PreferredSize, {60, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rect = Rect("content", nullptr, {500, 500});
        auto* group = rect->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
        group->SetSpacing(5);
        // The order is left, right, top, bottom.
        group->SetPadding({0, 0, 2, 3});
        auto* fitter = rect->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->SetHorizontalFit(c.horizontal);
        fitter->SetVerticalFit(c.vertical);
        // Here x is the minimum and y the preferred width of a row, not a size in two directions.
        // The minimum also tells the rows apart when the height is chosen below.
        for (Vector2 widths : {Vector2{10, 60}, Vector2{25, 40}}) {
            auto* e = Rect("row", rect, {1, 1})->gameObject()->AddComponent<LayoutElement>();
            e->SetMinWidth(widths.x);
            e->SetPreferredWidth(widths.y);
            e->SetPreferredHeight(widths.x == 10 ? 30 : 40);
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        EXPECT_EQ(rect->rect().size(), c.expectedSize)
            << rect->rect().width << " x " << rect->rect().height;
        engine::Object::Destroy(rect->gameObject());
        engine_.RunFrame();
    }
}

// No layout group this time: the fitter takes its sizes from an element beside it. The directions
// use different modes, so the result mixes the preferred width, 80, with the minimum height, 5.
TEST_F(LayoutElementTest, ContentSizeFitterSizesALabelLikeElement) {
    RectTransform* rect = Rect("label", nullptr, {1, 1});
    rect->gameObject()->AddComponent<ContentElement>();
    auto* fitter = rect->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::MinSize);
    // Nothing asks for a rebuild, so adding and setting up the components must have marked the
    // layout.
    engine_.RunFrame();
    EXPECT_EQ(rect->rect().size(), Vector2(80, 5));
}

TEST_F(LayoutElementTest, ContentSizeFitterSizesALabelToItsText) {
    RectTransform* rect = Rect("label", nullptr, {1, 1});
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText("Hello, layout");
    auto* fitter = rect->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    engine_.RunFrame();
    // Guards the comparison below, which would also hold for a label that measured nothing and a
    // rectangle shrunk to 0.
    ASSERT_GT(label->preferredWidth(), 0);
    // Compared with the label's own figures rather than fixed numbers, which would depend on the
    // font.
    EXPECT_EQ(rect->rect().size(), Vector2(label->preferredWidth(), label->preferredHeight()));

    // A longer text marks the layout through the label.
    float before = rect->rect().width;
    // The fitter is left alone here, so a changed text has to reach it through the layout mark.
    label->SetText("Hello, layout, and a good deal more");
    engine_.RunFrame();
    EXPECT_GT(rect->rect().width, before);
    EXPECT_FLOAT_EQ(rect->rect().width, label->preferredWidth());
}

TEST_F(LayoutElementTest, AnImageWantsItsSpriteSize) {
    // The texture has a size but is given no pixels; the preferred size needs none.
    auto texture = std::make_shared<engine::Texture2D>(64, 32);
    auto sprite =
        std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 64, 32), Vector2(0.5f, 0.5f),
                                         100.0f, engine::Vector4(4, 2, 6, 8));
    RectTransform* rect = Rect("icon", nullptr, {1, 1});
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rect), 0) << "no sprite";
    image->SetSprite(sprite);
    EXPECT_EQ(
        Vector2(LayoutUtility::GetPreferredWidth(*rect), LayoutUtility::GetPreferredHeight(*rect)),
        Vector2(64, 32));
    // A sliced image can stretch its middle, so it wants no more than its borders: 4 + 6 across
    // and 2 + 8 up. The four values differ, so pairing the wrong sides would give other sums.
    image->SetType(engine::Image::Type::Sliced);
    EXPECT_EQ(
        Vector2(LayoutUtility::GetPreferredWidth(*rect), LayoutUtility::GetPreferredHeight(*rect)),
        Vector2(10, 10))
        << "the border";
    // An image has no wish to grow, with or without a sprite size, so spare space goes to others.
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(*rect), 0);
}

}  // namespace
