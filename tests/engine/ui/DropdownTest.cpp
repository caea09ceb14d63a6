/*
 * Tests a dropdown from its options to the list it opens. SetUp builds a small canvas with a
 * caption and a template list, and the dropdown copies the template's item once for each option
 * when it is shown. Most tests call the dropdown or its click handlers directly, while one sends
 * taps through the event system and raycaster. Choices are collected in reported by a listener, so
 * a test can tell a change that notifies from one that does not. Hiding takes effect at once, but
 * the removal of copies and blocker is checked after a further frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/UIInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Dropdown;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Toggle;

// Makes an object with a RectTransform, as a root when parent is null. Passing false to SetParent
// keeps the local placement, and the size is set once the parent is known.
RectTransform* Node(const char* name, RectTransform* parent, engine::Vector2 size = {100, 20}) {
    auto* rect = GameObject::Create(name)->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent, false);
    rect->SetSizeDelta(size);
    return rect;
}

// A dropdown in a canvas, its caption a label, its template a list whose item (a toggle with
// a check mark and a label) is 20 high.
class DropdownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = Node("Canvas", nullptr, {800, 600});
        canvas->gameObject()->AddComponent<engine::Canvas>();
        RectTransform* root = Node("Dropdown", canvas, {160, 30});
        root->gameObject()->AddComponent<Image>();
        dropdown = root->gameObject()->AddComponent<Dropdown>();
        caption = Node("Label", root)->gameObject()->AddComponent<Text>();
        list = Node("Template", root, {160, 100});
        list->SetAnchoredPosition({0, -70});
        content = Node("Content", list, {160, 20});
        // Anchors and pivot are all at the top left, so the content keeps its top edge in place
        // and grows downwards as items are added.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        RectTransform* item = Node("Item", content);
        auto* check = Node("Check", item, {10, 10})->gameObject()->AddComponent<Image>();
        item->gameObject()->AddComponent<Image>();
        auto* label = Node("Label", item)->gameObject()->AddComponent<Text>();
        prototype = item->gameObject()->AddComponent<Toggle>();
        // The check mark and label belong to the template item. Each copy made from it has to end
        // up with its own, which the tests look for.
        prototype->SetGraphic(check);
        dropdown->SetTemplate(list);
        dropdown->SetCaptionText(caption);
        dropdown->SetItemText(label);
        dropdown->AddOptions(std::vector<std::string>{"red", "green", "blue"});
        // The listener is added last, so nothing that happens during the setup can get into
        // reported.
        dropdown->onValueChanged().AddListener([this](int32_t v) { reported.push_back(v); });
    }

    // The copies made for the options, in order.
    std::vector<GameObject*> Items() const {
        // The template item lives in the same content and is inactive, so filtering by the active
        // flag leaves the copies. The pointers are good until the list is hidden and its copies
        // are destroyed.
        std::vector<GameObject*> items;
        for (int i = 0; i < content->childCount(); ++i) {
            GameObject* child = content->GetChild(i)->gameObject();
            if (child->activeSelf()) items.push_back(child);
        }
        return items;
    }

    // Calls the click handlers on the target's object directly with a default event, so no raycast
    // or event system is involved and position plays no part.
    static void Click(engine::Component* target) {
        engine::PointerEventData click;
        for (auto* handler : target->GetComponents<engine::IPointerClickHandler>())
            handler->OnPointerClick(click);
    }

    // Constructed with the fixture, so the engine is there before SetUp creates its first object.
    // The pointers below it don't own what they point to.
    engine::Engine engine;
    RectTransform* canvas = nullptr;
    RectTransform* list = nullptr;
    RectTransform* content = nullptr;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    Toggle* prototype = nullptr;
    std::vector<int32_t> reported;
};

TEST_F(DropdownTest, TheValueStaysAmongTheOptionsAndTheCaptionShowsIt) {
    EXPECT_EQ(caption->text(), "red");
    EXPECT_FALSE(list->gameObject()->activeSelf()) << "the template waits hidden";
    dropdown->SetValue(2);
    EXPECT_EQ(caption->text(), "blue");
    // 7 is held to the last index, 2, which is already the value, so nothing is reported. The
    // silent change to 0 then moves the caption without a report, leaving the single 2.
    dropdown->SetValue(7);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(caption->text(), "red");
    EXPECT_EQ(reported, (std::vector<int32_t>{2}));
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
}

TEST_F(DropdownTest, ShowMakesAnItemPerOptionAndPickingOneChoosesAndHides) {
    // Starting from 1 lets the test see that the check mark follows the current value and not just
    // the first item.
    dropdown->SetValueWithoutNotify(1);
    dropdown->Show();
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(list->gameObject()->activeInHierarchy());
    std::vector<GameObject*> items = Items();
    ASSERT_EQ(items.size(), 3u);
    std::vector<std::string> labels;
    for (GameObject* item : items)
        labels.push_back(
            item->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"red", "green", "blue"}));
    EXPECT_TRUE(items[1]->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(items[0]->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(items[2]->GetComponent<Toggle>()->graphic(),
              items[2]->transform()->Find("Check")->gameObject()->GetComponent<Image>())
        << "a copy's toggle shows its own check mark";
    auto y = [](GameObject* o) {
        return dynamic_cast<RectTransform*>(o->transform())->anchoredPosition().y;
    };
    // Items are 20 high and stacked downwards, so the first and third are 2 * 20 = 40 apart and
    // the content is 3 * 20 = 60 high, less than the template's 100.
    EXPECT_FLOAT_EQ(y(items[0]) - y(items[2]), 40);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 60);
    EXPECT_FLOAT_EQ(list->rect().height, 60) << "the list shrinks to its three items";

    Click(items[2]->GetComponent<Toggle>());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(reported, (std::vector<int32_t>{2}));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(list->rect().height, 100) << "the template keeps its own size";
    // The copies are destroyed by the frame, so the children are counted after it.
    engine.RunFrame();
    EXPECT_EQ(content->childCount(), 1) << "only the item template is left";
}

TEST_F(DropdownTest, OptionPicturesShowInTheCaptionAndTheItems) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    auto flag = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 2, 2));
    auto* item = dynamic_cast<RectTransform*>(prototype->transform());
    // The icon is put into the template item before Show, because the copies are made from the
    // item as it is then.
    auto* icon = Node("Icon", item, {10, 10})->gameObject()->AddComponent<Image>();
    auto* captionImage = Node("Picture", canvas)->gameObject()->AddComponent<Image>();
    dropdown->SetItemImage(icon);
    dropdown->SetCaptionImage(captionImage);
    // Replaces the three options from SetUp. The value is still 0, so the caption takes the
    // picture of the first new option straight away.
    dropdown->SetOptions({{"flag", flag}, {"none", nullptr}});
    EXPECT_EQ(captionImage->sprite(), flag);
    EXPECT_TRUE(captionImage->enabled());
    dropdown->SetValue(1);
    EXPECT_FALSE(captionImage->enabled()) << "an option without a picture hides it";
    dropdown->Show();
    std::vector<GameObject*> items = Items();
    ASSERT_EQ(items.size(), 2u);
    auto* first = items[0]->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
    auto* second = items[1]->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(first->sprite(), flag);
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(icon->sprite(), nullptr) << "the template's own image stays as it was";
}

TEST_F(DropdownTest, AClickBesideTheListClosesItUnchanged) {
    dropdown->Show();
    // Showing the list also puts a button named Blocker into the canvas. A click on it closes the
    // list without choosing, so reported stays empty.
    engine::Transform* blocker = canvas->Find("Blocker");
    ASSERT_NE(blocker, nullptr);
    Click(blocker->gameObject()->GetComponent<engine::Button>());
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(reported.empty());
    engine.RunFrame();
    EXPECT_EQ(canvas->Find("Blocker"), nullptr);
}

// Through the event system and the canvas's raycaster: the shown list takes hits above the
// rest of the canvas, and a tap beside it lands on the blocker.
TEST_F(DropdownTest, TapsOpenTheListPickAnItemAndCloseIt) {
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre. The camera is null
    // because the canvas is an overlay.
    auto centreOf = [](GameObject* o) {
        std::array<engine::Vector3, 4> corners;
        dynamic_cast<RectTransform*>(o->transform())->GetWorldCorners(corners);
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr,
                                                                (corners[0] + corners[2]) * 0.5f);
    };
    // Press and release are both injected before the one frame, so that frame has to handle a
    // complete tap.
    auto tap = [this](engine::Vector2 at) {
        engine::UIInput::InjectPress(0, at);
        engine::UIInput::InjectRelease(0, at);
        engine.RunFrame();
    };
    engine.RunFrame();
    tap(centreOf(dropdown->gameObject()));
    ASSERT_TRUE(dropdown->IsExpanded());
    engine.RunFrame();
    // The items are looked up again at this point, as they exist only while the list is shown.
    tap(centreOf(Items()[1]));
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_FALSE(dropdown->IsExpanded());

    engine.RunFrame();
    tap(centreOf(dropdown->gameObject()));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The point is near the corner of the screen, away from the dropdown and its list, so the tap
    // meets the blocker. It closes the list and adds nothing to the earlier 1.
    tap({5, 5});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(reported, (std::vector<int32_t>{1}));
}

TEST_F(DropdownTest, ATemplateWithoutAnItemToggleShowsNothing) {
    // Removes the toggle component alone and leaves its item with label and check mark in place.
    // The frame carries out the destruction before Show looks for a toggle, and the capture starts
    // after it.
    engine::Object::Destroy(prototype);
    engine.RunFrame();
    engine::LogCapture log;
    dropdown->Show();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "needs an item with a Toggle"));
}

}  // namespace
