// The clip rectangle's shader globals, named references and localisation at start.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/ui/ReferGameObjects.h"
#include "host/ui/UIClipMask.h"
#include "host/ui/UILocalize.h"

namespace {

using engine::GameObject;
using engine::Shader;
using host::ReferGameObjects;
using host::UILocalize;

// These helpers work through static state: the localisation callbacks and the shader globals.
// Tests install lambdas that capture their own locals by reference, so TearDown must clear the
// callbacks before another test can trigger them. The globals are cleared so that no value carries
// over.
class UiHelpers : public ::testing::Test {
  protected:
    void TearDown() override {
        UILocalize::textLocalizeFunc_ = nullptr;
        UILocalize::spriteLocalizeFunc_ = nullptr;
        Shader::ClearGlobals();
    }

    // With the pivot at (0, 0) the position is the bottom-left corner, so the opposite corner is
    // simply position plus size.
    static engine::RectTransform* Rect(const char* name, engine::Vector2 position,
                                       engine::Vector2 size) {
        auto* rect = GameObject::Create(name)->AddComponent<engine::RectTransform>();
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->SetPosition({position.x, position.y, 0});
        return rect;
    }

    engine::Engine engine_;
};

// Both masks write the same globals, so the later one overwrites the earlier. The second rectangle
// spans (-5, 7) to (-5 + 15, 7 + 3) = (10, 10), while the first would have given (10, 20) to (40,
// 60).
TEST_F(UiHelpers, ClipMasksPublishTheirCornersEveryFrameAndTheLastOneWins) {
    engine::RectTransform* first = Rect("first", {10, 20}, {30, 40});
    first->gameObject()->AddComponent<host::UIClipMask>();
    engine::RectTransform* second = Rect("second", {-5, 7}, {15, 3});
    auto* secondClip = second->gameObject()->AddComponent<host::UIClipMask>();
    engine_.RunFrame();
    engine_.RunFrame();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CornerMinX"), -5);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CornerMinY"), 7);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CornerMaxX"), 10);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CornerMaxY"), 10);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_UnscaleTime"), engine::Time::unscaledTime());
    // Rules out the comparison above passing merely because both values are zero.
    EXPECT_GT(engine::Time::unscaledTime(), 0);

    // With the second mask disabled, the first one's values are no longer overwritten. Moved to
    // the origin, it spans (0, 0) to (30, 40).
    secondClip->SetEnabled(false);
    first->SetPosition({0, 0, 0});
    engine_.RunFrame();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CornerMinX"), 0);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CornerMaxY"), 40) << "follows the rectangle";
}

// Get finds the position of the name and takes the entry of monos at that position. Length counts
// monos, while HasKey looks at names alone, so the fourth name is a key without an entry.
TEST_F(UiHelpers, ReferGameObjectsFindsTheEntryAtAName) {
    auto* refer = GameObject::Create("refs")->AddComponent<ReferGameObjects>();
    EXPECT_EQ(refer->Length(), 0);
    EXPECT_EQ(refer->Get("anything").Get(), nullptr);

    GameObject* a = GameObject::Create("a");
    auto* b = GameObject::Create("b")->AddComponent<engine::RectTransform>();
    GameObject* c = GameObject::Create("c");
    refer->names = {"first", "second", "third", "fourth"};
    refer->monos = {a, b, c};
    EXPECT_EQ(refer->Length(), 3);
    EXPECT_EQ(refer->Get("third").Get(), c);
    EXPECT_EQ(refer->Get("second").Get(), b) << "a component entry";
    EXPECT_EQ(refer->Get("missing").Get(), nullptr);
    EXPECT_EQ(refer->Get("fourth").Get(), nullptr) << "listed, but monos has no entry there";
    EXPECT_TRUE(refer->HasKey("fourth"));
    // The lookup is case-sensitive.
    EXPECT_FALSE(refer->HasKey("Third"));
}

std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    // Two by two pixels at four bytes each make the 16 bytes.
    auto texture =
        std::make_shared<engine::Texture2D>(2, 2, std::vector<std::byte>(16, std::byte{255}));
    auto sprite = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 2, 2));
    sprite->SetName(name);
    return sprite;
}

// The callback is skipped for an empty key, and a missing callback leaves the text alone.
TEST_F(UiHelpers, UILocalizeAsksForALabelsTextOnceWhenItStarts) {
    struct Case {
        const char* key;
        bool callback;
        const char* text;
    };
    const Case cases[] = {
        {"title", true, "[title]"},
        {"", true, "unchanged"},
        {"title", false, "unchanged"},
    };
    int calls = 0;
    for (const Case& c : cases) {
        UILocalize::textLocalizeFunc_ = nullptr;
        if (c.callback) {
            UILocalize::textLocalizeFunc_ = [&calls](std::string key) {
                ++calls;
                return "[" + key + "]";
            };
        }
        auto* label = GameObject::Create("label")->AddComponent<engine::Text>();
        label->SetText("unchanged");
        // The key is set after the component is added but before the first frame, which is when
        // the component starts and reads it.
        label->gameObject()->AddComponent<UILocalize>()->key = c.key;
        // Labels from earlier rows are still alive, so the count would also reveal one of them
        // asking again.
        calls = 0;
        engine_.RunFrame();
        // A second frame shows that the request is not repeated.
        engine_.RunFrame();
        EXPECT_EQ(label->text(), c.text) << "key '" << c.key << "'";
        EXPECT_EQ(calls, c.text == std::string("unchanged") ? 0 : 1) << "key '" << c.key << "'";
    }
}

// In sprite mode the key is overwritten with the name of the current sprite before the callback
// runs. That is why it ends as shop_banner although the callback has already put shop_banner_fr on
// the image.
TEST_F(UiHelpers, AnImageUILocalizeReportsTheSpriteItShowsWhateverItsKeyHeld) {
    std::vector<std::string> reported;
    UILocalize::spriteLocalizeFunc_ = [&](std::string key, engine::Ref<engine::Image> image) {
        reported.push_back(key);
        image->SetSprite(NamedSprite(key + "_fr"));
    };
    auto* image = GameObject::Create("icon")->AddComponent<engine::Image>();
    image->SetSprite(NamedSprite("shop_banner"));
    auto* localize = image->gameObject()->AddComponent<UILocalize>();
    localize->is_sprite = true;
    localize->key = "stale key";
    auto* bare = GameObject::Create("bare")->AddComponent<engine::Image>();
    auto* bareLocalize = bare->gameObject()->AddComponent<UILocalize>();
    bareLocalize->is_sprite = true;
    bareLocalize->key = "stale";
    // Without an Image there is nothing to report, so this object adds no entry to the list.
    GameObject::Create("no image")->AddComponent<UILocalize>()->is_sprite = true;
    engine_.RunFrame();

    EXPECT_EQ(localize->key, "shop_banner");
    EXPECT_EQ(image->sprite()->name(), "shop_banner_fr") << "the script replaced the sprite";
    EXPECT_EQ(bareLocalize->key, "") << "no sprite: no name";
    EXPECT_EQ(reported, (std::vector<std::string>{"shop_banner", ""}));
}

}  // namespace
