/*
 * Builds UI controls from JSON templates and checks that field values and links between nodes
 * arrive in the finished components. Each test writes a template as a json value, Make parses and
 * instantiates it, and the test then looks at the objects that come out. The types a template may
 * name come from ComponentRegistry, which SetUp fills and TearDown empties of them again. A valid
 * template is checked control by control, and bad ones are checked by the component they leave out
 * and the error they log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponentTypes.h"

namespace {

using engine::GameObject;
using engine::Graphic;
using nlohmann::json;

// The path starts below root, so the name of the root is not part of it. A missing node gives
// null, which the callers here don't check before using the result.
GameObject* Find(const GameObject* root, const char* path) {
    engine::Transform* found = root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

class ControlTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterUiControlComponentTypes();
        engine::ComponentRegistry::Register<engine::RectTransform>("RectTransform");
        // Plain graphics and texts are registered under names of their own, so that templates can
        // place something for the controls to link to.
        engine::ComponentRegistry::Register<Graphic>("TestGraphic");
        engine::ComponentRegistry::Register<engine::Text>("TestText");
    }
    // Registration is static and not tied to the fixture, so entries are taken out by name. A type
    // newly registered in SetUp needs its name in this list too.
    void TearDown() override {
        for (const char* type :
             {"Selectable", "Button", "Toggle", "ToggleGroup", "Slider", "InputField", "Dropdown",
              "RectTransform", "TestGraphic", "TestText"})
            engine::ComponentRegistry::Unregister(type);
    }

    // The tree is instantiated without a parent. Parse takes pointers to its layers, so root has
    // to stay alive for the length of this call.
    static GameObject* Make(const json& root) {
        return engine::TemplateTree::Parse({&root}).Instantiate(nullptr, "ui/controls.prefab");
    }
    // Gives the shape that a node's components array expects. Without fields it holds an empty
    // object, not null.
    static json Component(const char* type, const json& fields = json::object()) {
        return {{"type", type}, {"fields", fields}};
    }

    engine::Engine engine;
};

TEST_F(ControlTemplateTest, FieldsAndNodeReferencesReachTheControls) {
    json graphic = Component("TestGraphic");
    // A link is written as an object with a node path from the template root, and the empty path
    // means the root itself, as for the toggle's group. Links may point to children that come
    // later in the text. A json object keeps its keys sorted, not in the order written, so fields
    // that depend on each other, such as value and maxValue, can't rely on their order here.
    json root = {
        {"name", "Menu"},
        {"components", {Component("ToggleGroup", {{"allowSwitchOff", true}})}},
        {"children",
         {{{"name", "Button"},
           {"components",
            {graphic, Component("Button", {{"targetGraphic", {{"node", "Button/Icon"}}},
                                           {"pressedColor", {1, 0, 0}},
                                           {"fadeDuration", 0.5}})}},
           {"children", {{{"name", "Icon"}, {"components", {graphic}}}}}},
          {{"name", "Toggle"},
           {"components",
            {Component("Toggle", {{"isOn", true},
                                  {"group", {{"node", ""}}},
                                  {"graphic", {{"node", "Toggle/Check"}}}})}},
           {"children", {{{"name", "Check"}, {"components", {graphic}}}}}},
          {{"name", "Slider"},
           {"rect", json::object()},
           {"components",
            {Component("Slider", {{"maxValue", 10},
                                  {"wholeNumbers", true},
                                  {"value", 3.4},
                                  {"direction", 2},
                                  {"fillRect", {{"node", "Slider/Fill"}}}})}},
           {"children", {{{"name", "Fill"}, {"rect", json::object()}}}}},
          {{"name", "Field"},
           {"components",
            {Component("InputField", {{"contentType", 8},
                                      {"characterLimit", 4},
                                      {"asteriskChar", "#"},
                                      {"text", "12a345"}})}}},
          {{"name", "Dropdown"},
           {"components",
            {Component("Dropdown", {{"options", {"a", "b"}},
                                    {"value", 1},
                                    {"template", {{"node", "Dropdown/List"}}},
                                    {"captionText", {{"node", "Dropdown/Caption"}}}})}},
           {"children",
            {{{"name", "Caption"}, {"components", {Component("TestText")}}},
             {{"name", "List"}, {"rect", json::object()}}}}}}},
    };
    GameObject* menu = Make(root);
    ASSERT_NE(menu, nullptr);

    auto* button = Find(menu, "Button")->GetComponent<engine::Button>();
    // The button has a graphic on its own object as well, so this shows that the link was followed
    // to the child.
    EXPECT_EQ(button->targetGraphic(), Find(menu, "Button/Icon")->GetComponent<Graphic>());
    EXPECT_EQ(button->colors().pressedColor, engine::Color(1, 0, 0));
    EXPECT_FLOAT_EQ(button->colors().fadeDuration, 0.5f);

    auto* toggle = Find(menu, "Toggle")->GetComponent<engine::Toggle>();
    EXPECT_EQ(toggle->group(), menu->GetComponent<engine::ToggleGroup>());
    EXPECT_EQ(toggle->graphic(), Find(menu, "Toggle/Check")->GetComponent<Graphic>());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(menu->GetComponent<engine::ToggleGroup>()->allowSwitchOff());

    auto* slider = Find(menu, "Slider")->GetComponent<engine::Slider>();
    // Whole numbers round 3.4 to 3. On a range up to 10 that is 0.3 of the way, and direction 2
    // runs from bottom to top, so the fraction shows up in the y anchor of the fill.
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_EQ(slider->direction(), engine::Slider::Direction::BottomToTop);
    auto* fill = dynamic_cast<engine::RectTransform*>(Find(menu, "Slider/Fill")->transform());
    EXPECT_EQ(slider->fillRect(), fill);
    EXPECT_FLOAT_EQ(fill->anchorMax().y, 0.3f) << "the fill follows once it is linked";

    auto* field = Find(menu, "Field")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->contentType(), engine::InputField::ContentType::Pin);
    // A pin takes digits, so the letter is dropped from 12a345, and the limit of 4 then cuts 12345
    // to 1234. The display has one mask character for each one kept.
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(field->displayText(), "####");

    auto* dropdown = Find(menu, "Dropdown")->GetComponent<engine::Dropdown>();
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText()->text(), "b");
    EXPECT_EQ(dropdown->templateRect()->gameObject(), Find(menu, "Dropdown/List"));
    EXPECT_FALSE(Find(menu, "Dropdown/List")->activeSelf()) << "the template waits hidden";
}

TEST_F(ControlTemplateTest, AWrongFieldFailsOnlyItsComponent) {
    struct Case {
        json component;
        const char* error;
    };
    // Each case breaks one rule: a number just past the range, one below it, a string that is too
    // long, and an array with an element of the wrong type.
    const Case cases[] = {
        {Component("Slider", {{"direction", 4}}), "\"direction\" is not one of 0 to 3"},
        {Component("Button", {{"transition", -1}}), "\"transition\" is not one of 0 to 2"},
        {Component("InputField", {{"asteriskChar", "**"}}),
         "\"asteriskChar\" is not one character"},
        {Component("Dropdown", {{"options", {"a", 2}}}), "\"options\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A new capture for each case keeps the error of one from satisfying the check of the
        // next.
        engine::LogCapture log;
        GameObject* made = Make({{"name", "Bad"}, {"components", {c.component}}});
        // The object itself must still be made. The lookup by Selectable then serves for every
        // control in the table.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetComponent<engine::Selectable>(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
}

}  // namespace
