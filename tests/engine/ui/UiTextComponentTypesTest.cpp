/*
 * Makes Text components straight through ComponentRegistry, without a template, and checks which
 * fields are taken, reported or refused. The fields hold the font as a path, while the loaded font
 * travels beside them in References under the same field name. A font that is named but not
 * supplied gives a warning and a usable label. A field with a wrong value or type throws and
 * leaves the object without a Text.
 */
#include "engine/ui/UiComponentTypes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

using engine::ComponentRegistry;
using engine::Text;

class UiTextComponentTypesTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::RegisterUiTextComponentTypes(); }
    void TearDown() override { ComponentRegistry::Unregister("Text"); }

    // The EXPECT does not stop the test, so the result can be null and callers assert on it before
    // use.
    Text* Make(const nlohmann::json& fields, const ComponentRegistry::References& references = {}) {
        auto* object = engine::GameObject::Create("label");
        EXPECT_TRUE(ComponentRegistry::Make("Text", *object, fields, references));
        return object->GetComponent<Text>();
    }

    engine::Engine engine_;
};

TEST_F(UiTextComponentTypesTest, ALabelTakesItsFieldsAndItsFontByPath) {
    auto font = engine::Font::Default();
    // Without a font the check of label->font() would compare null with null and prove nothing.
    if (!font) GTEST_SKIP() << "no default font";
    EXPECT_EQ(ComponentRegistry::ReferenceFieldsOf("Text").size(), 2u);  // font, material
    ComponentRegistry::References references;
    // The key is the field's name, not the path: the label's font comes from this entry.
    references.Add("font", font);
    Text* label = Make({{"text", "<b>Hi</b>"},
                        {"font", "fonts/ui.ttf"},
                        {"fontSize", 22},
                        {"fontStyle", 3},
                        {"lineSpacing", 1.5},
                        {"alignment", 4},
                        {"horizontalOverflow", 1},
                        {"verticalOverflow", 1},
                        {"resizeTextForBestFit", true},
                        {"resizeTextMinSize", 8},
                        {"resizeTextMaxSize", 30},
                        {"supportRichText", false},
                        {"color", {1, 0, 0, 1}},
                        {"raycastTarget", false}},
                       references);
    ASSERT_NE(label, nullptr);
    // The tags stay in the stored string.
    EXPECT_EQ(label->text(), "<b>Hi</b>");
    EXPECT_EQ(label->font(), font);
    EXPECT_EQ(label->fontSize(), 22);
    EXPECT_EQ(label->fontStyle(), engine::FontStyle::BoldAndItalic);
    // 1.5 has an exact binary form, so plain equality works.
    EXPECT_EQ(label->lineSpacing(), 1.5f);
    // Anchors count row by row from the upper left, three to a row: 4 is row 1, column 1, the
    // middle.
    EXPECT_EQ(label->alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(label->horizontalOverflow(), engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(label->verticalOverflow(), engine::VerticalWrapMode::Overflow);
    EXPECT_TRUE(label->resizeTextForBestFit());
    EXPECT_EQ(label->resizeTextMinSize(), 8);
    EXPECT_EQ(label->resizeTextMaxSize(), 30);
    EXPECT_FALSE(label->supportRichText());
    EXPECT_EQ(label->color(), engine::Color::red());
    EXPECT_FALSE(label->raycastTarget());
}

TEST_F(UiTextComponentTypesTest, AMissingFontIsAWarningWithItsPathAndTheDefaultDraws) {
    // Must exist before Make, which logs the warning.
    engine::LogCapture log;
    Text* label = Make({{"text", "x"}, {"font", "fonts/gone.ttf"}});
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fonts/gone.ttf"));
    // font() reports what was assigned and drawnFont() what is used, so the fallback does not hide
    // that the font is missing.
    EXPECT_EQ(label->font(), nullptr);
    EXPECT_EQ(label->drawnFont(), engine::Font::Default());
}

TEST_F(UiTextComponentTypesTest, ABadFieldAddsNoLabel) {
    // One wrong field per case: 9 is past the anchors 0 to 8, -1 is below the first style, 5 is a
    // number where text is expected, and 2 is past Overflow, which is 1.
    for (const nlohmann::json& fields :
         {nlohmann::json{{"alignment", 9}}, nlohmann::json{{"fontStyle", -1}},
          nlohmann::json{{"text", 5}}, nlohmann::json{{"verticalOverflow", 2}}}) {
        // The registry is called directly, because the test needs the object in hand after the
        // exception.
        auto* object = engine::GameObject::Create("label");
        EXPECT_THROW(ComponentRegistry::Make("Text", *object, fields, {}), std::runtime_error)
            << fields.dump();
        // The object outlives the throw, so a half-filled component would be found here.
        EXPECT_EQ(object->GetComponent<Text>(), nullptr) << fields.dump();
    }
}

}  // namespace
