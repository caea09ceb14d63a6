/*
 * Tests that `GameObject::Instantiate` makes a faithful copy of a UI tree. One helper builds a
 * card with many component types and settings; the tests copy a tree and compare the copy with
 * known values or with the source. The central rule concerns references between components: one
 * that points inside the copied tree must point to the counterpart in the copy, and one that
 * points outside must keep its target. The component types are registered once, before the first
 * test of the suite.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponentTypes.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// A list card: background image, label, button aiming at the image, fade group, layout size and
// a child toggle in a group on the card.
struct Card {
    // Plain pointers for the tests to compare against; the struct does not own the objects.
    GameObject* root;
    engine::Image* image;
    engine::Text* label;
    engine::Button* button;
    engine::ToggleGroup* group;
    engine::Toggle* toggle;
};

Card MakeCard() {
    // Zero-initialised, so the pointers are null until each part is made.
    Card card{};
    card.root = GameObject::Create("card");
    auto* rect = card.root->AddComponent<RectTransform>();
    // Stretched along the parent's top edge: the anchors span its full width and a sizeDelta of
    // -20 takes 20 off. In a parent 400 wide the card is 380 wide and 80 high, with its top 40
    // below the parent's.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({-20, 80});
    rect->SetAnchoredPosition({0, -40});
    card.image = card.root->AddComponent<engine::Image>();
    // The settings from here on are distinctive ones, so that a field the copy leaves out is
    // likely to show up as a wrong value.
    card.image->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    card.image->SetType(engine::Image::Type::Filled);
    card.image->SetFillAmount(0.25f);
    card.image->SetRaycastTarget(false);
    card.button = card.root->AddComponent<engine::Button>();
    // A reference between two components of the same object, the simplest kind that has to be
    // redirected in a copy.
    card.button->SetTargetGraphic(card.image);
    card.button->SetTransition(engine::Selectable::Transition::None);
    auto* fade = card.root->AddComponent<engine::CanvasGroup>();
    fade->SetAlpha(0.5f);
    fade->SetBlocksRaycasts(false);
    auto* size = card.root->AddComponent<engine::LayoutElement>();
    size->SetPreferredHeight(80);
    size->SetFlexibleWidth(1);
    card.group = card.root->AddComponent<engine::ToggleGroup>();
    card.group->SetAllowSwitchOff(true);

    auto* labelObject = GameObject::Create("label");
    // The label is attached before the toggle, which makes it child 0 and the toggle child 1. The
    // copy test finds them by these positions.
    labelObject->AddComponent<RectTransform>()->SetParent(card.root->transform(), false);
    card.label = labelObject->AddComponent<engine::Text>();
    card.label->SetText("Item 7");
    card.label->SetFontSize(22);
    card.label->SetAlignment(engine::TextAnchor::MiddleRight);

    auto* toggleObject = GameObject::Create("toggle");
    toggleObject->AddComponent<RectTransform>()->SetParent(card.root->transform(), false);
    card.toggle = toggleObject->AddComponent<engine::Toggle>();
    // These two references leave the toggle's own object: one goes to a sibling's component and
    // one to the parent's. A copy has to know the whole tree before it can redirect them.
    card.toggle->SetGraphic(card.label);
    card.toggle->SetGroup(card.group);
    // Done after the toggle has joined its group, and without notifying listeners.
    card.toggle->SetIsOnWithoutNotify(true);
    return card;
}

class UiCopy : public ::testing::Test {
  protected:
    // Static, so GoogleTest runs it once for the suite and not before each test. The engine below
    // is still created anew for each test.
    static void SetUpTestSuite() {
        engine::RegisterUiCoreComponentTypes();
        engine::RegisterUiTextComponentTypes();
        engine::RegisterUiLayoutComponentTypes();
        engine::RegisterUiControlComponentTypes();
        engine::RegisterUiScrollComponentTypes();
    }
    engine::Engine engine_;
};

TEST_F(UiCopy, ACardCopiesWithItsFieldsAndReferencesIntoTheCopy) {
    Card original = MakeCard();
    auto* list = GameObject::Create("list")->AddComponent<RectTransform>();

    // The second argument is the copy's parent, as the parent check below confirms.
    GameObject* copy = GameObject::Instantiate(*original.root, list);
    ASSERT_NE(copy, nullptr);
    auto* rect = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->parent(), list);
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 1));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(rect->pivot(), engine::Vector2(0.5f, 1));
    // Size and position are stored relative to the anchors, so they must come through unchanged
    // although the copy sits under a new parent.
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(-20, 80));
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0, -40));

    auto* image = copy->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // Adding an image creates a renderer, and the source's renderer is also among the components
    // to copy. If both happened independently, the copy would end up with two.
    EXPECT_EQ(copy->GetComponents<engine::CanvasRenderer>().size(), 1u)
        << "the renderer the image's Awake added is reused";
    EXPECT_EQ(image->color(), original.image->color());
    EXPECT_EQ(image->type(), engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FALSE(image->raycastTarget());

    auto* button = copy->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Compared with the copy's own image. If the pointer had been copied as it stood, the new
    // button would act on the original card.
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_EQ(button->transition(), engine::Selectable::Transition::None);
    auto* fade = copy->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(fade->alpha(), 0.5f);
    EXPECT_FALSE(fade->blocksRaycasts());
    auto* size = copy->GetComponent<engine::LayoutElement>();
    EXPECT_FLOAT_EQ(size->preferredHeight(), 80);
    EXPECT_FLOAT_EQ(size->flexibleWidth(), 1);
    auto* group = copy->GetComponent<engine::ToggleGroup>();
    EXPECT_TRUE(group->allowSwitchOff());

    // Fatal, because the lines below fetch children 0 and 1.
    ASSERT_EQ(rect->childCount(), 2);
    auto* label = rect->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Item 7");
    EXPECT_EQ(label->fontSize(), 22);
    EXPECT_EQ(label->alignment(), engine::TextAnchor::MiddleRight);
    auto* toggle = rect->GetChild(1)->gameObject()->GetComponent<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    // The sibling and parent references are redirected too: the graphic is the copy's label and
    // the group is the one on the copy's root.
    EXPECT_EQ(toggle->graphic(), label);
    EXPECT_EQ(toggle->group(), group);
    // The copied toggle must also be enrolled in the new group, not just point to it. A toggle
    // that had joined the original group on the way would make that one's count 2.
    EXPECT_EQ(group->toggles().size(), 1u);
    EXPECT_EQ(original.group->toggles().size(), 1u) << "the original group keeps only its own";
    // Catches components that were lost or doubled on the root, including types not checked one by
    // one above.
    EXPECT_EQ(copy->componentCount(), original.root->componentCount());
}

TEST_F(UiCopy, AScrollViewKeepsItsPartsInsideAndOutsideTargetsAsTheyWere) {
    // Created apart from the view and never parented to it, so it is not part of what gets copied.
    auto* outsideContent = GameObject::Create("elsewhere")->AddComponent<RectTransform>();
    auto* view = GameObject::Create("view")->AddComponent<RectTransform>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    auto* viewport = GameObject::Create("viewport")->AddComponent<RectTransform>();
    viewport->SetParent(view, false);
    scroll->SetViewport(viewport);
    scroll->SetContent(outsideContent);
    scroll->SetHorizontal(false);
    scroll->SetElasticity(0.3f);

    GameObject* copy = GameObject::Instantiate(*view->gameObject());
    auto* copied = copy->GetComponent<engine::ScrollRect>();
    ASSERT_NE(copied, nullptr);
    // The viewport is a child of the view, so the copied scroll must refer to the copy's own
    // child. The content lies outside and stays the same object, shared by both scroll views.
    EXPECT_EQ(copied->viewport(), copy->transform()->GetChild(0));
    EXPECT_EQ(copied->content(), outsideContent);
    EXPECT_FALSE(copied->horizontal());
    EXPECT_FLOAT_EQ(copied->elasticity(), 0.3f);
}

}  // namespace
