/*
 * Exposes the text label to Lua as a maskable graphic. The string, font and style determine the
 * glyphs, the wrap modes and alignment place them in the rectangle, and best fit may replace the
 * chosen size with one that fits. Style and overflow modes cross as integers, while the preferred
 * sizes are results that scripts can only read, for example to size a rectangle around its text.
 */
#include <memory>
#include <string>

#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/Text.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineText(lua::State& s) {
    using detail::EnumFromScript;
    using engine::Text;
    // Tags count towards the vertices even though they are not drawn: two letters inside bold tags
    // of seven characters make 9 characters and 36 vertices, which matters to code that finds a
    // letter by its vertex index. With best fit on, limits 10 and 40 and text that fits at 24 but
    // not at 25, the label is drawn at 24.
    ComponentClass<Text, engine::MaskableGraphic>(
        s, "Engine.Text",
        "A label: UTF-8 text in its rectangle, four mesh vertices per character, tags included.")
        .Property(
            "text", [](const Text& t) { return t.text(); },
            [](Text& t, std::string text) { t.SetText(std::move(text)); },
            "The text drawn, with <b>, <i>, <size=N>, <color=#RRGGBB> and <quad ...> tags when "
            "supportRichText.")
        .Property(
            "font", [](const Text& t) { return t.font(); },
            [](Text& t, std::shared_ptr<engine::Font> font) { t.SetFont(std::move(font)); },
            "The font; nil draws with Engine.Font.default.")
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize, "The size in rectangle units.")
        .Property(
            "fontStyle", [](const Text& t) { return static_cast<int>(t.fontStyle()); },
            [](Text& t, int style) {
                // The 4 covers styles 0 to 3, where 3 is bold and italic together and not a
                // further style.
                t.SetFontStyle(EnumFromScript<engine::FontStyle>(style, 4, "fontStyle"));
            },
            "0 Normal, 1 Bold, 2 Italic, 3 BoldAndItalic.")
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing,
                  "Baseline distance as a multiple of the font's line height.")
        .Property("alignment", &Text::alignment, &Text::SetAlignment,
                  "Where the text sits in the rectangle: an Engine.TextAnchor.")
        .Property(
            "horizontalOverflow",
            [](const Text& t) { return static_cast<int>(t.horizontalOverflow()); },
            [](Text& t, int mode) {
                // Wrapping uses the rectangle's width, so this mode affects how many lines there
                // are, and through them what the vertical mode has to cut.
                t.SetHorizontalOverflow(
                    EnumFromScript<engine::HorizontalWrapMode>(mode, 2, "horizontalOverflow"));
            },
            "0 Wrap (break lines at the rectangle's width) or 1 Overflow.")
        .Property(
            "verticalOverflow",
            [](const Text& t) { return static_cast<int>(t.verticalOverflow()); },
            [](Text& t, int mode) {
                // Horizontal and vertical modes are separate enum types, each with two values, so
                // the count is 2 for both.
                t.SetVerticalOverflow(
                    EnumFromScript<engine::VerticalWrapMode>(mode, 2, "verticalOverflow"));
            },
            "0 Truncate (drop lines below the rectangle) or 1 Overflow.")
        .Property("resizeTextForBestFit", &Text::resizeTextForBestFit,
                  &Text::SetResizeTextForBestFit,
                  "Draws at the largest size from min to max at which the text fits.")
        .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::SetResizeTextMinSize,
                  "The smallest size best fit takes.")
        .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::SetResizeTextMaxSize,
                  "The largest size best fit takes.")
        .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText,
                  "Whether tags style the text; off, they are drawn as typed.")
        .Property("preferredWidth", &Text::preferredWidth,
                  "The width of the longest line, unwrapped.")
        .Property("preferredHeight", &Text::preferredHeight,
                  "The height of the text wrapped to the rectangle's width.")
        .Property("pixelsPerUnit", &Text::pixelsPerUnit,
                  "Glyph pixels per rectangle unit: the canvas's scale factor.");
}

}  // namespace host
