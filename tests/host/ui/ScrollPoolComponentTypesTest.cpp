// The scroll lists as template components: fields, node references and a list that works.
#include "host/ui/ScrollPoolComponentTypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ui/GridScrollPool.h"
#include "host/ui/VerticalScrollPool.h"

namespace {

using engine::GameObject;
using nlohmann::json;

class ScrollPoolComponentTypes : public ::testing::Test {
  protected:
    // Templates name their components by string, so the core, scroll and list types must be
    // registered before any test instantiates one.
    void SetUp() override {
        engine::RegisterUiCoreComponentTypes();
        engine::RegisterUiScrollComponentTypes();
        host::RegisterScrollPoolComponentTypes();
    }

    // Builds one template node. Anchors and pivot at (0, 1) hang it from its parent's top-left
    // corner, the arrangement in which lists grow downwards and to the right.
    static json Rect(const char* name, json size, json children = json::array()) {
        return {{"name", name},
                {"components",
                 {{{"type", "RectTransform"},
                   {"fields",
                    {{"anchorMin", {0, 1}},
                     {"anchorMax", {0, 1}},
                     {"pivot", {0, 1}},
                     {"sizeDelta", size}}}}}},
                {"children", children}};
    }
    // Wraps a list component in a 300x500 view with a content and a 300x100 card. The list is
    // taken by value, and its three node references are added to the fields the caller set.
    static json View(json list) {
        json view =
            Rect("View", {300, 500}, {Rect("Content", {300, 500}, {Rect("Card", {300, 100})})});
        view["components"].push_back(
            {{"type", "ScrollRect"}, {"fields", {{"content", {{"node", "Content"}}}}}});
        // Node paths start at the node that holds the component: the empty path is the view
        // itself, and "Content/Card" goes down two levels.
        list["fields"]["scrollRect"] = {{"node", ""}};
        list["fields"]["scrollList"] = {{"node", "Content"}};
        list["fields"]["prefab"] = {{"node", "Content/Card"}};
        view["components"].push_back(list);
        return view;
    }
    static GameObject* Make(const json& root) {
        return engine::TemplateTree::Parse({&root}).Instantiate(nullptr, "ui/list.prefab");
    }

    engine::Engine engine_;
};

TEST_F(ScrollPoolComponentTypes, AVerticalListFromATemplateScrollsItsCards) {
    json list = {{"type", "VerticalScrollPool"},
                 {"fields",
                  {{"spacing", 10},
                   {"keepPrefab", false},
                   {"locationOffset", 5},
                   {"padding", {{"left", 1}, {"right", 2}, {"top", 3}, {"bottom", 4}}}}}};
    GameObject* view = Make(View(list));
    ASSERT_NE(view, nullptr);
    auto* pool = view->GetComponent<host::VerticalScrollPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_FLOAT_EQ(pool->spacing, 10);
    EXPECT_FALSE(pool->keepPrefab);
    EXPECT_FLOAT_EQ(pool->locationOffset, 5);
    EXPECT_EQ(pool->padding.right, 2);
    EXPECT_EQ(pool->padding.bottom, 4);
    EXPECT_EQ(pool->scrollRect.Get(), view);
    EXPECT_EQ(pool->prefab->name(), "Card");

    int filled = 0;
    // A card and its gap take 110 units, so 500 units hold four with 60 left over; as that is more
    // than the gap, the window is 6. The jump to item 10 comes before the first fill, so the
    // callback runs six times and not again for items 1 to 6.
    pool->InitPool(
        50, [&](int32_t, GameObject*) { ++filled; }, 10);
    engine_.RunFrame();
    EXPECT_EQ(filled, 6);
    EXPECT_EQ(pool->currentStartIndex(), 10);
    GameObject* copy = pool->ShownCard(11);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "obj[11]");
}

TEST_F(ScrollPoolComponentTypes, AGridReadsItsSpacingAndAxisAndBadFieldsFailTheComponent) {
    json grid = {{"type", "GridScrollPool"}, {"fields", {{"spacing", {20, 10}}, {"startAxis", 2}}}};
    auto* made = Make(View(grid))->GetComponent<host::GridScrollPool>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->spacing, engine::Vector2(20, 10));
    EXPECT_EQ(made->startAxis, host::GridScrollPool::Axis::Vertical);

    engine::LogCapture log;
    // Padding must be an object with its sides, so a bare number fails to read. The failure costs
    // only this component: the view is still made, and the log names the field.
    json bad = {{"type", "VerticalScrollPool"}, {"fields", {{"padding", 3}}}};
    GameObject* view = Make(View(bad));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponent<host::VerticalScrollPool>(), nullptr);
    EXPECT_TRUE(log.Contains("padding"));
}

}  // namespace
