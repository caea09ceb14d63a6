#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/NodeReferences.h"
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
    engine::NodeReferences nodes("test");
    ASSERT_TRUE(ComponentRegistry::Make(
        "EventSystem", *o,
        nlohmann::json{{"pixelDragThreshold", 25}, {"sendNavigationEvents", false}}, {}, nodes));
    auto* system = o->GetComponent<engine::EventSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->pixelDragThreshold(), 25);
    EXPECT_FALSE(system->sendNavigationEvents());
    EXPECT_NE(o->GetComponent<engine::InputModule>(), nullptr);

    GameObject* bad = GameObject::Create("bad");
    EXPECT_THROW(ComponentRegistry::Make("EventSystem", *bad,
                                         nlohmann::json{{"pixelDragThreshold", -1}}, {}, nodes),
                 std::runtime_error);
    EXPECT_EQ(bad->GetComponent<engine::EventSystem>(), nullptr) << "a bad field adds nothing";
    ASSERT_TRUE(ComponentRegistry::Make("EventTrigger", *bad, nlohmann::json::object(), {}, nodes));
    EXPECT_NE(bad->GetComponent<engine::EventTrigger>(), nullptr);
    ASSERT_TRUE(ComponentRegistry::Make(
        "GraphicRaycaster", *bad, nlohmann::json{{"ignoreReversedGraphics", false}}, {}, nodes));
    EXPECT_FALSE(bad->GetComponent<engine::GraphicRaycaster>()->ignoreReversedGraphics());
}

}  // namespace
