/*
 * Checks how the comma-separated layer setting becomes an ordered list, and what names and ids
 * outside that list resolve to. Settings and layers are global: the fixture writes the setting and
 * then reloads the layers before a test looks anything up, and its teardown clears and reloads so
 * the next test starts from the defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::SortingLayer;
using Names = std::vector<std::string>;

class SortingLayerTest : public ::testing::Test {
  protected:
    void Use(const std::string& layers) {
        engine::Settings::Set("render.sortingLayers", layers);
        SortingLayer::Reload();
    }
    void TearDown() override {
        engine::Settings::Clear();
        SortingLayer::Reload();
    }
};

TEST_F(SortingLayerTest, TheSettingOrdersTheLayersAndDefaultIsAlwaysThere) {
    struct Case {
        const char* setting;
        Names layers;
    };
    // In the last case spaces are trimmed, the empty entry and the second Back are dropped, and
    // the missing Default goes first, giving ids 0, 1 and 2.
    const Case cases[] = {
        {"", {"Default"}},
        {"Background, Default, Effects", {"Background", "Default", "Effects"}},
        {"Background,Effects", {"Default", "Background", "Effects"}},
        {" Back ,, Front, Back ", {"Default", "Back", "Front"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Use(c.setting);
        EXPECT_EQ(SortingLayer::layers(), c.layers);
        for (size_t id = 0; id < c.layers.size(); ++id) {
            EXPECT_EQ(SortingLayer::NameToID(c.layers[id]), static_cast<int>(id));
            EXPECT_EQ(SortingLayer::IDToName(static_cast<int>(id)), c.layers[id]);
        }
    }
}

TEST_F(SortingLayerTest, AnUndefinedNameFallsBackToDefaultWithOneWarningNamingIt) {
    Use("Background, Default, Effects");
    engine::Engine engine;
    auto* renderer = engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    // Background comes first, so Default is 1 here; this tells a fallback to Default from a
    // fallback to id 0.
    EXPECT_EQ(renderer->sortingLayerID(), 1);
    renderer->SetSortingLayerName("Effects");
    EXPECT_EQ(renderer->sortingLayerID(), 2);

    engine::LogCapture log;
    renderer->SetSortingLayerName("Foreground");
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    EXPECT_EQ(renderer->sortingLayerID(), 1);
    renderer->SetSortingLayerName("Foreground");
    EXPECT_EQ(SortingLayer::NameToID("Foreground"), 1);
    // The name was looked up three times, twice through the renderer and once directly.
    EXPECT_EQ(log.Count("\"Foreground\""), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Foreground"));

    // An id that is no layer reads as Default too.
    renderer->SetSortingLayerID(9);
    // Three layers have ids 0 to 2, so 9 is past the end and -1 before the start.
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    EXPECT_EQ(SortingLayer::IDToName(-1), "Default");
}

}  // namespace
