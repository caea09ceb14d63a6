/*
 * Feeds JSON fields through template instantiation and reads back the scroll components that come
 * out. Make puts a test's fields into a fixed node tree, parses and instantiates it and returns
 * the root object, from which the test reaches the components. Good fields are checked through
 * getters. A wrong field shows as a missing component plus an error in a LogCapture, since
 * instantiation itself goes on.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiComponentTypes.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scrollbar;
using engine::ScrollRect;
using nlohmann::json;

class UiScrollComponentTypes : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterUiCoreComponentTypes();
        engine::RegisterUiScrollComponentTypes();
    }
    // The registry is used through static calls and is not part of engine_, so the scroll types
    // are taken out by name after each test.
    void TearDown() override {
        for (const char* type : {"RectTransform", "ScrollRect", "Scrollbar"})
            engine::ComponentRegistry::Unregister(type);
    }

    // A scroll view with a viewport holding the content, and a scrollbar with a handle.
    static GameObject* Make(const json& fields, const json& barFields = json::object()) {
        json rect = {{"type", "RectTransform"}};
        // The components are taken by value, so putting the RectTransform in front changes this
        // node's own copy. Every node gets one, which the node references in the tests rely on.
        auto node = [&rect](const char* name, json components, json children) {
            components.insert(components.begin(), rect);
            return json{{"name", name}, {"components", components}, {"children", children}};
        };
        // json::array is spelled out because a brace list of pairs that begin with a string would
        // turn into an object.
        json root = node(
            "ScrollView", json::array({{{"type", "ScrollRect"}, {"fields", fields}}}),
            json::array({node("Viewport", json::array(),
                              json::array({node("Content", json::array(), json::array())})),
                         node("Bar", json::array({{{"type", "Scrollbar"}, {"fields", barFields}}}),
                              json::array({node("Handle", json::array({{{"type", "Image"}}}),
                                                json::array())}))}));
        // root is passed by address and stays alive for the whole expression, through both Parse
        // and Instantiate.
        return engine::TemplateTree::Parse({&root}).Instantiate(nullptr, "ui/list.prefab");
    }

    // Built before SetUp and destroyed after TearDown, so the types come and go while an engine
    // exists.
    engine::Engine engine_;
};

TEST_F(UiScrollComponentTypes, ScrollRectTakesItsFieldsAndNodes) {
    // Values such as elasticity 0.3 differ from the defaults checked in the next test (0.1), so a
    // dropped field would be noticed.
    GameObject* view = Make({{"content", {{"node", "Viewport/Content"}}},
                             {"viewport", {{"node", "Viewport"}}},
                             {"horizontal", false},
                             {"movementType", 2},
                             {"elasticity", 0.3},
                             {"inertia", false},
                             {"decelerationRate", 0.5},
                             {"scrollSensitivity", 12}});
    auto* scroll = view->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The field names a node, but what is stored is that node's RectTransform.
    EXPECT_EQ(scroll->content(), GameObject::Find("Content")->GetComponent<RectTransform>());
    EXPECT_EQ(scroll->viewport(), GameObject::Find("Viewport")->GetComponent<RectTransform>());
    EXPECT_FALSE(scroll->horizontal());
    // vertical is not among the fields, so this is its default.
    EXPECT_TRUE(scroll->vertical());
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->elasticity(), 0.3f);
    EXPECT_FALSE(scroll->inertia());
    EXPECT_FLOAT_EQ(scroll->decelerationRate(), 0.5f);
    EXPECT_FLOAT_EQ(scroll->scrollSensitivity(), 12.0f);
}

TEST_F(UiScrollComponentTypes, DefaultsAndBadFields) {
    auto* scroll = Make(json::object())->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content(), nullptr);
    EXPECT_EQ(scroll->viewport(), nullptr);
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Elastic);
    EXPECT_FLOAT_EQ(scroll->elasticity(), 0.1f);
    EXPECT_TRUE(scroll->inertia());
    EXPECT_FLOAT_EQ(scroll->decelerationRate(), 0.135f);

    // Started after the first Make, so it holds lines from the bad one.
    engine::LogCapture log;
    // 3 is one past Clamped. The content reference is valid, which shows that one wrong field
    // rejects the component as a whole while the object is still made.
    GameObject* bad = Make({{"movementType", 3}, {"content", {{"node", "Viewport/Content"}}}});
    EXPECT_EQ(bad->GetComponent<ScrollRect>(), nullptr) << "a wrong field adds no component";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "movementType"));
}

TEST_F(UiScrollComponentTypes, ScrollbarTakesItsFieldsAndIsBoundToTheScrollView) {
    // Node paths start at the root of the template, not at the node that holds the component,
    // hence Bar/Handle for the bar's own child. Three even steps are 0, 0.5 and 1, so a value of
    // 0.5 survives stepping.
    json barFields = {{"direction", 2},
                      {"size", 0.5},
                      {"numberOfSteps", 3},
                      {"value", 0.5},
                      {"handleRect", {{"node", "Bar/Handle"}}},
                      {"interactable", false},
                      {"targetGraphic", {{"node", "Bar/Handle"}}}};
    auto* bar =
        Make(json::object(), barFields)->transform()->Find("Bar")->GetComponent<Scrollbar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->direction(), Scrollbar::Direction::BottomToTop);
    EXPECT_EQ(bar->numberOfSteps(), 3);
    // No scroll view is bound to this bar, so the size stays as written.
    EXPECT_FLOAT_EQ(bar->size(), 0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(bar->handleRect(), bar->transform()->GetChild(0));
    EXPECT_FALSE(bar->interactable()) << "the selectable fields apply too";
    // The same path gives a RectTransform for handleRect and an Image here: the field decides
    // which component is taken.
    EXPECT_EQ(bar->targetGraphic(), bar->transform()->GetChild(0)->GetComponent<engine::Image>());

    GameObject* view = Make({{"content", {{"node", "Viewport/Content"}}},
                             {"verticalScrollbar", {{"node", "Bar"}}},
                             {"verticalScrollbarVisibility", 2},
                             {"verticalScrollbarSpacing", 3}},
                            barFields);
    auto* scroll = view->GetComponent<ScrollRect>();
    // Looked up from this view because the first tree still exists and has a Bar too.
    bar = view->transform()->Find("Bar")->GetComponent<Scrollbar>();
    EXPECT_EQ(scroll->verticalScrollbar(), bar);
    EXPECT_EQ(scroll->horizontalScrollbar(), nullptr);
    EXPECT_EQ(scroll->verticalScrollbarVisibility(),
              ScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport);
    EXPECT_FLOAT_EQ(scroll->verticalScrollbarSpacing(), 3.0f);
    // barFields asked for 0.5. Binding replaces it during Make, with no frame run in between.
    EXPECT_FLOAT_EQ(bar->size(), 1.0f) << "the scroll view sets its bar: all of the content shows";

    engine::LogCapture log;
    // A negative count, a number outside the enum and a wrong selectable field. Each bar has one
    // field, so the logged name points to its case.
    for (const json& bad :
         {json{{"numberOfSteps", -1}}, json{{"direction", 4}}, json{{"transition", 3}}}) {
        GameObject* other = Make(json::object(), bad);
        EXPECT_EQ(other->transform()->Find("Bar")->GetComponent<Scrollbar>(), nullptr)
            << bad.dump();
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "numberOfSteps"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "direction"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "transition"));
}

}  // namespace
