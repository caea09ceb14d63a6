/*
 * Checks that nodes with a "rect" entry are laid out within their parents and that references
 * between nodes become component pointers. One test instantiates a JSON tree through TemplateTree
 * and compares world corners with sums done by hand. The other goes through SceneDocument with a
 * small test component, whose registered factory asks for the named node's RectTransform. Both
 * need an empty log.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/SceneDocument.h"
#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponentTypes.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;
using nlohmann::json;

// Asset lookups give null. The scene below names nodes but no assets, so nothing more is needed.
class NoReferences final : public engine::AssetContext {
  public:
    using AssetContext::AssetContext;
    engine::AssetPtr Reference(std::string_view, const engine::AssetType&) override {
        return nullptr;
    }
};

// Keeps the rect transform its "content" field names.
class ContentHolder : public engine::Component {
  public:
    // Null until the reference is resolved, which is how the test notices a lost one.
    RectTransform* content = nullptr;
};

class UiTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterUiCoreComponentTypes();
        engine::ComponentRegistry::Register(
            "TestContentHolder", {},
            [](GameObject& object, const json& fields, const engine::ComponentRegistry::References&,
               engine::NodeReferences& nodes) {
                auto* holder = object.AddComponent<ContentHolder>();
                // The target comes through a callback instead of a return value, so it can be
                // delivered once the named node exists. The lambda copies the holder pointer,
                // because the local variable may be gone by then.
                nodes.Component<RectTransform>(fields, "content",
                                               [holder](RectTransform* c) { holder->content = c; });
            });
    }
    void TearDown() override { engine::ComponentRegistry::Unregister("TestContentHolder"); }

    static void ExpectCorners(GameObject* object, Vector3 bottomLeft, Vector3 topRight) {
        // transform() is typed as the base class, so the cast fails if the node has a plain
        // transform. ASSERT_NE then leaves this helper, not the calling test.
        auto* rect = dynamic_cast<RectTransform*>(object->transform());
        ASSERT_NE(rect, nullptr) << object->name();
        std::array<Vector3, 4> corners;
        rect->GetWorldCorners(corners);
        // Index 0 is the bottom-left corner and 2 the opposite one, which together fix an
        // unrotated rectangle.
        ui_test::ExpectNear(corners[0], bottomLeft, object->name() + " bottom-left");
        ui_test::ExpectNear(corners[2], topRight, object->name() + " top-right");
    }

    engine::Engine engine_;
};

TEST_F(UiTemplateTest, NestedRectNodesAreLaidOutInTheirParentsRects) {
    // A 400x300 panel with its pivot at its bottom-left, 100 right and 50 up; a child stretched
    // to it with a 10 margin; in that, a 50x40 badge hung from the top-right corner, 5 inside.
    json panel = {
        {"name", "Panel"},
        {"position", {100, 50, 0}},
        {"rect", {{"pivot", {0, 0}}, {"sizeDelta", {400, 300}}}},
        {"children",
         {{{"name", "Inset"},
           {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-20, -20}}}},
           {"children",
            {{{"name", "Badge"},
              {"rect",
               {{"anchorMin", {1, 1}},
                {"anchorMax", {1, 1}},
                {"pivot", {1, 1}},
                {"anchoredPosition", {-5, -5}},
                {"sizeDelta", {50, 40}}}}}}}}}}};
    engine::LogCapture log;
    GameObject* made =
        engine::TemplateTree::Parse({&panel}).Instantiate(nullptr, "ui/panel.prefab");
    GameObject* inset = made->transform()->GetChild(0)->gameObject();
    GameObject* badge = inset->transform()->GetChild(0)->gameObject();

    // Pivot (0, 0) puts the bottom-left corner at the position: 100 + 400 = 500 and 50 + 300 =
    // 350.
    ExpectCorners(made, {100, 50, 0}, {500, 350, 0});
    // The stretched size is the parent's plus sizeDelta: 400 - 20 = 380 by 300 - 20 = 280,
    // centred, so 10 is left on each side.
    ExpectCorners(inset, {110, 60, 0}, {490, 340, 0});
    // The anchor is the inset's corner (490, 340). Moved by -5 it gives (485, 335), and the size
    // is taken off from there: 485 - 50 = 435, 335 - 40 = 295.
    ExpectCorners(badge, {435, 295, 0}, {485, 335, 0});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UiTemplateTest, ASceneReferenceToALaterNodesRectTransformResolves) {
    // Scroll is listed before Lists, so the reference points forward in the document. Its leading
    // slash makes the path start at the scene's top level rather than at Scroll.
    json document = {
        {"type", "Scene"},
        {"objects",
         {{{"name", "Scroll"},
           {"rect", json::object()},
           {"components",
            {{{"type", "TestContentHolder"},
              {"fields",
               {{"content", {{"node", "/Lists/Content"}, {"component", "RectTransform"}}}}}}}}},
          {{"name", "Lists"},
           {"children", {{{"name", "Content"}, {"rect", {{"sizeDelta", {10, 800}}}}}}}}}}};
    NoReferences context("ui/menu.scene");
    auto scene = engine::SceneDocument::FromDocument(document, context);
    // Capture starts after parsing, so the empty log speaks for Instantiate.
    engine::LogCapture log;
    scene->Instantiate();

    auto* holder = GameObject::Find("Scroll")->GetComponent<ContentHolder>();
    ASSERT_NE(holder->content, nullptr);
    EXPECT_EQ(holder->content->gameObject(), GameObject::Find("Lists/Content"));
    // This is the size written for Content, so its rect fields reached the very transform the
    // holder points to.
    EXPECT_EQ(holder->content->sizeDelta(), engine::Vector2(10, 800));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
