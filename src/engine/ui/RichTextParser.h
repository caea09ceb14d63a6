#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/FontStyle.h"

namespace engine {

// One character of a label's text after its rich-text tags are read.
struct TextCharacter {
    enum class Kind : uint8_t {
        Glyph,  // drawn with the font
        Tag,    // a character of a tag: an empty quad
        Quad,   // the first character of a quad tag: a placeholder quad
    };

    char32_t codePoint = 0;
    Kind kind = Kind::Glyph;
    FontStyle style = FontStyle::Normal;  // combined with the label's style
    bool hasColor = false;                // false: the label's colour
    // Positive: the size in the label's units; negative: that many times the label's size.
    float size = -1;
    // A quad's width as a multiple of its size.
    float quadWidth = 1;
    Color color;

    float SizeFor(float labelSize) const { return size > 0 ? size : -size * labelSize; }
};

// The label's markup: <b>, <i>, <size=N> (N in the label's units, or a percentage of its size),
// <color=V> (V "#RRGGBB", "#RRGGBBAA" or a colour name) with their closing tags, and the
// self-contained <quad ... size=N width=R ...> (size as for <size>, absent: the label's size;
// width a ratio, absent: 1; other attributes ignored). A tag counts only with its partner: an
// opening tag never closed, a closing tag never opened, an unknown tag or one with a bad value
// is drawn as typed.
class RichTextParser {
  public:
    // Longest tag read as one; a longer one is drawn as typed.
    static constexpr size_t kMaxTagLength = 256;

    // Replaces `out` with one character per code point of `text`. With `richText` false every
    // character is a glyph.
    static void Parse(std::span<const char32_t> text, bool richText,
                      std::vector<TextCharacter>& out);
    // "#RRGGBB", "#RRGGBBAA" (hex digits in either case) or a name: black, blue, brown, cyan,
    // darkblue, gray, grey, green, lightblue, lime, magenta, maroon, navy, olive, orange, purple,
    // red, silver, teal, white, yellow.
    static bool ParseColor(std::string_view value, Color& color);
};

}  // namespace engine
