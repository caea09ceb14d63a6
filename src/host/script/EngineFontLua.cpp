/*
 * Exposes fonts to scripts as an asset class with a shared default font, the family name and a
 * test for single characters.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineFont(lua::State& s) {
    using engine::Font;
    lua::Class<Font>(s, "Engine.Font",
                     "A TrueType or OpenType font; glyphs are rasterised as labels need them.")
        .Base<engine::Asset>()
        .StaticProperty(
            "default", [] { return Font::Default(); },
            "DejaVu Sans, the font of labels that name none; nil when it is not installed.")
        .Property("familyName", &Font::familyName, "The family name the font file gives.")
        .Property(
            "dynamic", [](const Font&) { return true; },
            "Always true: glyphs are made on demand at any size.")
        .Method(
            "HasCharacter",
            [](const Font& font, const std::string& character) {
                // The text arrives as UTF-8 bytes and is decoded first, so a character of several
                // bytes is looked up as one code point.
                std::vector<char32_t> codePoints;
                engine::Utf8::Decode(character, codePoints);
                // An empty string, or one that decodes to nothing, gives false. For "AB" only A is
                // tested.
                return !codePoints.empty() && font.HasCharacter(codePoints.front());
            },
            {"Whether the font has a glyph for the first character of the string.", {"character"}});
}

}  // namespace host
