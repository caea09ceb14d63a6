/*
 * Tests building the event components from JSON. One test goes through the registry directly,
 * covering good fields, a rejected value and components with few or no fields. The other parses a
 * template in which the event system names another node as its first selection, then follows that
 * reference from path to object to actual selection. Both create an engine and register the event
 * types before making any object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/UiComponentTypes.h"

namespace {

using engine::ComponentRegistry;
using engine::GameObject;

TEST(UiEventComponentTypes, EventSystemFieldsAndTheirErrors) {
    engine::Engine engine;
    engine::RegisterUiEventComponentTypes();
    GameObject* o = GameObject::Create("EventSystem");
    // Both values are read back below, so they have to come from the JSON.
    ASSERT_TRUE(ComponentRegistry::Make(
        "EventSystem", *o,
        nlohmann::json{{"pixelDragThreshold", 25}, {"sendNavigationEvents", false}}, {}));
    auto* system = o->GetComponent<engine::EventSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->pixelDragThreshold(), 25);
    EXPECT_FALSE(system->sendNavigationEvents());
    // Nobody asked for the input module: it has to arrive together with the event system.
    EXPECT_NE(o->GetComponent<engine::InputModule>(), nullptr);

    GameObject* bad = GameObject::Create("bad");
    // A negative threshold must be refused before the component is added. The check below finds no
    // event system on the object, so a failed Make leaves nothing half configured behind.
    EXPECT_THROW(ComponentRegistry::Make("EventSystem", *bad,
                                         nlohmann::json{{"pixelDragThreshold", -1}}, {}),
                 std::runtime_error);
    EXPECT_EQ(bad->GetComponent<engine::EventSystem>(), nullptr) << "a bad field adds nothing";
    // The same object is used again after the failure, which shows that it still accepts
    // components. An empty field object is enough for a type with nothing to set.
    ASSERT_TRUE(ComponentRegistry::Make("EventTrigger", *bad, nlohmann::json::object(), {}));
    EXPECT_NE(bad->GetComponent<engine::EventTrigger>(), nullptr);
    ASSERT_TRUE(ComponentRegistry::Make("GraphicRaycaster", *bad,
                                        nlohmann::json{{"ignoreReversedGraphics", false}}, {}));
    EXPECT_FALSE(bad->GetComponent<engine::GraphicRaycaster>()->ignoreReversedGraphics());
}

TEST(UiEventComponentTypes, TheFirstSelectedObjectIsANodeOfTheDocumentSelectedAtStart) {
    engine::Engine engine;
    engine::RegisterUiEventComponentTypes();
    // The tree is UI > Panel > Field. The path "Panel/Field" starts below the root that carries
    // the event system, whereas the lookup by `GameObject::Find` further down includes the root's
    // name.
    nlohmann::json root = {
        {"name", "UI"},
        {"components",
         {{{"type", "EventSystem"},
           {"fields", {{"firstSelectedGameObject", {{"node", "Panel/Field"}}}}}}}},
        {"children",
         {{{"name", "Panel"},
           {"children", {{{"name", "Field"}, {"components", {{{"type", "EventTrigger"}}}}}}}}}}};
    // The event system sits on the root and refers to a node deeper in the tree, so the reference
    // can be resolved only once the children exist.
    GameObject* made = engine::TemplateTree::Parse({&root}).Instantiate(nullptr, "ui/root.prefab");
    auto* system = made->GetComponent<engine::EventSystem>();
    GameObject* field = GameObject::Find("UI/Panel/Field");
    EXPECT_EQ(system->firstSelectedGameObject(), field);
    // Instantiating only stores the choice. The selection itself is made during the first frame,
    // so it is still null here.
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
    engine.RunFrame();
    EXPECT_EQ(system->currentSelectedGameObject(), field);
}

}  // namespace
