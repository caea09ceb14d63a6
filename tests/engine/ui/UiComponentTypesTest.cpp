/*
 * Tests that UI components can be built from JSON fields, first one at a time through the registry
 * and then from a whole template. The first test feeds field values to `ComponentRegistry::Make`
 * and reads them back from the live components, including a value that must be rejected. The
 * second parses a template whose image names a sprite that cannot be found, instantiates it under
 * a canvas and runs a frame to see that it still draws. The component types have to be registered
 * before either route is used, which the fixture does.
 */
#include "engine/ui/UiComponentTypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

namespace {

using engine::ComponentRegistry;
using nlohmann::json;

class UiComponentTypesTest : public ::testing::Test {
  protected:
    // Runs before each test while the registry is reached through static calls, so registering the
    // same types again has to be harmless.
    void SetUp() override { engine::RegisterUiCoreComponentTypes(); }

    engine::Engine engine_;
    // Empty references, for components whose fields point to no asset and no other node.
    ComponentRegistry::References none_;
    engine::NodeReferences nodes_{"test"};
};

TEST_F(UiComponentTypesTest, RectSectionAndImageFieldsApply) {
    auto* object = engine::GameObject::Create("panel");
    // In nlohmann's brace syntax a list of pairs that start with strings becomes an object, while
    // {0, 0} stays an array. The vectors are therefore passed as two-element arrays.
    ASSERT_TRUE(ComponentRegistry::Make("RectTransform", *object,
                                        json{{"anchorMin", {0, 0}},
                                             {"anchorMax", {0, 0}},
                                             {"pivot", {0, 0}},
                                             {"anchoredPosition", {5, 6}},
                                             {"sizeDelta", {30, 40}}},
                                        none_, nodes_));
    // Fetched only after Make, because the object's transform has to be a RectTransform by then.
    // The cast gives null if the plain transform was left in place.
    auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
    ASSERT_NE(rect, nullptr);
    ui_test::ExpectNear(rect->anchoredPosition(), {5, 6}, "anchored position");
    // Both anchors are at the same point, so the parent adds nothing to the size and the rectangle
    // equals sizeDelta, 30 x 40.
    ui_test::ExpectNear(rect->rect().size(), {30, 40}, "size");

    // Enumerations are given as numbers in the JSON; type 3 has to arrive as Filled.
    ASSERT_TRUE(ComponentRegistry::Make(
        "Image", *object,
        json{{"type", 3}, {"fillMethod", 0}, {"fillAmount", 0.25}, {"color", {1, 0, 0, 1}}}, none_,
        nodes_));
    auto* image = object->GetComponent<engine::Image>();
    EXPECT_EQ(image->type(), engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(image->sprite(), nullptr) << "no sprite named: drawn without one";
    // No render mode has the number 7, and the value must be refused with an exception instead of
    // being cast to the enumeration.
    EXPECT_THROW(ComponentRegistry::Make("Canvas", *object, json{{"renderMode", 7}}, none_, nodes_),
                 std::runtime_error);
}

TEST_F(UiComponentTypesTest, ATemplateNamingAMissingSpriteLogsThePathAndDrawsWithoutIt) {
    // Must exist before Parse, since the warning is already expected once parsing is done, before
    // anything is instantiated.
    engine::LogCapture log;
    // A template node with two components, each an object with "type" and "fields". The extra
    // brace level makes "components" an array of objects.
    json node = {{"name", "Icon"},
                 {"components",
                  {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {10, 10}}}}},
                   {{"type", "Image"}, {"fields", {{"sprite", "ui/nowhere.png"}}}}}}};
    engine::AssetResolver resolver("ui/panel.prefab", nullptr, 0);
    engine::TemplateTree tree = engine::TemplateTree::Parse({&node}, &resolver);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ui/nowhere.png"));
    // The icon needs a canvas above it and a frame run before its renderer holds any vertices.
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    engine::GameObject* icon = tree.Instantiate(canvas->transform(), "ui/panel.prefab");
    auto* image = icon->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), nullptr);
    engine_.RunFrame();
    // One quad of 4 vertices: a missing sprite costs the picture but not the rectangle.
    EXPECT_EQ(image->canvasRenderer()->vertices().size(), 4u) << "a plain rectangle";
}

}  // namespace
