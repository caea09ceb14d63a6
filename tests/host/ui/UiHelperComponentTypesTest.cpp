// The interface helpers as template components.
#include "host/ui/UiHelperComponentTypes.h"

#include <gtest/gtest.h>

#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ui/InvertImage.h"
#include "host/ui/InvertMask.h"
#include "host/ui/ReferGameObjects.h"
#include "host/ui/TextProComponentTypes.h"
#include "host/ui/UIClipMask.h"
#include "host/ui/UILocalize.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// Builds node trees from JSON templates and inspects the components that come out. The
// registrations in SetUp must precede Make, since a template names its components by type string.
// Types beyond the core and helper sets have to be registered by the test that needs them.
class UiHelperComponentTypes : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterUiCoreComponentTypes();
        host::RegisterUiHelperComponentTypes();
    }

    // Parses a single template layer and instantiates it without a parent, so the returned object
    // is the root of the tree.
    static GameObject* Make(const json& root) {
        return engine::TemplateTree::Parse({&root}).Instantiate(nullptr, "ui/overlay.prefab");
    }
    // Children keep the order of the template's list, so an index here is a position in that list.
    static GameObject* Child(GameObject* parent, int index) {
        return parent->transform()->GetChild(index)->gameObject();
    }

    engine::Engine engine_;
};

// names and monos are matched by position, so an entry that resolves to nothing still has to keep
// its slot. Were it dropped, the names after it would point at the wrong objects. The seven
// entries cover a component, a bare node, a null, a match through a base type, a missing
// component, a missing node and an unregistered type name.
TEST_F(UiHelperComponentTypes, AnOverlayTemplateMakesEveryHelperWithItsFields) {
    // Paths are relative to the overlay node, which is not part of them. An entry without a
    // component refers to the node's GameObject itself.
    json monos = json::array({{{"node", "Hole"}, {"component", "InvertMask"}},
                              {{"node", "Hole/Dim"}},
                              nullptr,
                              {{"node", "Hole/Dim"}, {"component", "Image"}},
                              {{"node", "Label"}, {"component", "Image"}},
                              {{"node", "Nowhere"}},
                              {{"node", "Hole"}, {"component", "Nope"}}});
    // The order of children is fixed by the checks below: Hole is 0, Label 1 and Flag 2. Label
    // carries only a UILocalize, which is what makes the labelImage entry fail.
    json root = {
        {"name", "Overlay"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "ReferGameObjects"},
           {"fields",
            {{"names", {"hole", "dim", "gap", "dimImage", "labelImage", "lost", "unknown"}},
             {"monos", monos}}}},
          {{"type", "UIClipMask"}}}},
        {"children",
         {{{"name", "Hole"},
           {"components",
            {{{"type", "RectTransform"}},
             {{"type", "Image"}},
             {{"type", "InvertMask"}, {"fields", {{"showMaskGraphic", false}}}}}},
           {"children",
            {{{"name", "Dim"},
              {"components",
               {{{"type", "RectTransform"}},
                {{"type", "InvertImage"},
                 {"fields", {{"color", {0, 0, 0, 0.5}}, {"fillAmount", 0.5}}}}}}}}}},
          {{"name", "Label"},
           {"components", {{{"type", "UILocalize"}, {"fields", {{"key", "title"}}}}}}},
          {{"name", "Flag"},
           {"components",
            {{{"type", "UILocalize"}, {"fields", {{"key", "x"}, {"is_sprite", true}}}}}}}}}};
    // Has to exist before Make, because unresolved references are reported while the tree is being
    // built.
    engine::LogCapture log;
    GameObject* overlay = Make(root);
    GameObject* hole = Child(overlay, 0);
    GameObject* dim = Child(hole, 0);

    auto* refer = overlay->GetComponent<host::ReferGameObjects>();
    ASSERT_NE(refer, nullptr);
    EXPECT_EQ(refer->names.size(), 7u);
    // Seven slots for seven names, including the four that end up null.
    ASSERT_EQ(refer->Length(), 7);
    EXPECT_EQ(refer->Get("hole").Get(), hole->GetComponent<host::InvertMask>());
    EXPECT_EQ(refer->Get("dim").Get(), dim);
    EXPECT_EQ(refer->Get("gap").Get(), nullptr);
    EXPECT_EQ(refer->Get("dimImage").Get(), dim->GetComponent<host::InvertImage>())
        << "a component found by a base type's name";
    EXPECT_EQ(refer->Get("labelImage").Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "node \"Label\" has no 'Image'"));
    EXPECT_EQ(refer->Get("lost").Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no node \"Nowhere\""));
    EXPECT_EQ(refer->Get("unknown").Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "node \"Hole\" has no 'Nope'"))
        << "a type name nothing registered";

    EXPECT_NE(overlay->GetComponent<host::UIClipMask>(), nullptr);
    auto* mask = hole->GetComponent<host::InvertMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->showMaskGraphic());
    auto* image = dim->GetComponent<host::InvertImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    auto* label = Child(overlay, 1)->GetComponent<host::UILocalize>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->key, "title");
    EXPECT_FALSE(label->is_sprite);
    EXPECT_TRUE(Child(overlay, 2)->GetComponent<host::UILocalize>()->is_sprite);
}

// A component with a bad field is left out as a whole and an error names the field, but its node
// is still made. Make therefore returns an object that can be inspected.
TEST_F(UiHelperComponentTypes, ABadFieldAddsNothingAndSaysWhich) {
    struct Case {
        const char* type;
        json fields;
        const char* error;
    };
    // Each value has the wrong JSON kind for its field. In the second row the braces make monos an
    // object with the key node, not an array of entries. In the last row 1 is a number, which is
    // not accepted as a boolean.
    const Case cases[] = {
        {"ReferGameObjects", {{"names", "hole"}}, "\"names\""},
        {"ReferGameObjects", {{"monos", {{"node", "A"}}}}, "\"monos\""},
        {"UILocalize", {{"key", 3}}, "\"key\""},
        {"InvertImage", {{"fillAmount", "half"}}, "\"fillAmount\""},
        {"InvertMask", {{"showMaskGraphic", 1}}, "\"showMaskGraphic\""},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        json root = {{"name", "Node"}, {"components", {{{"type", c.type}, {"fields", c.fields}}}}};
        GameObject* made = Make(root);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.type << " " << c.error;
        // Asking for the base type Component counts everything on the node, so a half-configured
        // component would raise the count above one.
        EXPECT_EQ(made->GetComponents<engine::Component>().size(), 1u)
            << c.type << ": only its transform";
    }
}

// Named references reach every interface type a template can carry, the host's widgets too.
TEST_F(UiHelperComponentTypes, ReferencesNameControlsScrollViewsAndRichTextByType) {
    // SetUp registers only the core and helper types, so the remaining ones used here are added
    // before the template is built.
    engine::RegisterUiTextComponentTypes();
    engine::RegisterUiControlComponentTypes();
    engine::RegisterUiScrollComponentTypes();
    host::RegisterTextProComponentTypes();
    const char* const types[] = {"Button",   "Toggle",     "Slider",    "InputField",
                                 "Dropdown", "ScrollRect", "Scrollbar", "TextPro"};
    json children = json::array();
    json monos = json::array();
    json names = json::array();
    // The type string serves as node name, component type and lookup key at once, so entry i in
    // all three lists belongs to child i.
    for (const char* type : types) {
        children.push_back({{"name", type}, {"components", json::array({{{"type", type}}})}});
        monos.push_back({{"node", type}, {"component", type}});
        names.push_back(type);
    }
    json root = {{"name", "Screen"},
                 {"components", json::array({{{"type", "ReferGameObjects"},
                                              {"fields", {{"names", names}, {"monos", monos}}}}})},
                 {"children", children}};
    engine::LogCapture log;
    GameObject* screen = Make(root);
    auto* refer = screen->GetComponent<host::ReferGameObjects>();
    ASSERT_NE(refer, nullptr);
    for (int i = 0; i < static_cast<int>(std::size(types)); ++i) {
        // The entry may be a GameObject or null, and the cast yields null for both. Comparing the
        // owner also catches a reference that resolved to the right type on another node.
        auto* component = dynamic_cast<engine::Component*>(refer->Get(types[i]).Get());
        EXPECT_TRUE(component && component->gameObject() == Child(screen, i)) << types[i];
    }
    // The message is evaluated only on failure, and then at least one line was captured, so
    // front() has something to return.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "has no")) << log.Lines().front().text;
}

}  // namespace
