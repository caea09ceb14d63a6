#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiScrollComponentTypes.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::ScrollRect;
using nlohmann::json;

class UiScrollComponentTypes : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ComponentRegistry::Register<RectTransform>("RectTransform");
        engine::RegisterUiScrollComponentTypes();
    }
    void TearDown() override {
        for (const char* type : {"RectTransform", "ScrollRect", "Scrollbar"})
            engine::ComponentRegistry::Unregister(type);
    }

    static GameObject* Make(const json& fields) {
        json rect = json::array({{{"type", "RectTransform"}}});
        json root = {{"name", "ScrollView"},
                     {"components", {rect[0], {{"type", "ScrollRect"}, {"fields", fields}}}},
                     {"children",
                      {{{"name", "Viewport"},
                        {"components", rect},
                        {"children", {{{"name", "Content"}, {"components", rect}}}}}}}};
        return engine::TemplateTree::Parse({&root}).Instantiate(nullptr, "ui/list.prefab");
    }

    engine::Engine engine_;
};

TEST_F(UiScrollComponentTypes, ScrollRectTakesItsFieldsAndNodes) {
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
    EXPECT_EQ(scroll->content(), GameObject::Find("Content")->GetComponent<RectTransform>());
    EXPECT_EQ(scroll->viewport(), GameObject::Find("Viewport")->GetComponent<RectTransform>());
    EXPECT_FALSE(scroll->horizontal());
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

    engine::LogCapture log;
    GameObject* bad = Make({{"movementType", 3}, {"content", {{"node", "Viewport/Content"}}}});
    EXPECT_EQ(bad->GetComponent<ScrollRect>(), nullptr) << "a wrong field adds no component";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "movementType"));
}

}  // namespace
