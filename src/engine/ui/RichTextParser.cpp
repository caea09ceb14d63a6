/*
 * Turns a label's text into styled characters in two passes. FindTags reads each '<' as a possible
 * tag and pairs closing tags with opening ones; Parse then walks the text again, applying the
 * paired tags to a running Style. Text that doesn't read as a tag, or a tag without a partner,
 * simply falls through to the glyph branch, so there is no error path. Every code point yields one
 * output character, tags included, which keeps output indices equal to text indices.
 */
#include "engine/ui/RichTextParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {

namespace {

enum class TagKind { Bold, Italic, Size, Color, Quad };
// Counts the kinds before Quad. The kind's value indexes the stacks in FindTags, so Quad, which
// has no partner, must stay last.
constexpr size_t kPairedKinds = 4;

struct Tag {
    size_t begin = 0;  // the '<'
    size_t end = 0;    // after the '>'
    TagKind kind = TagKind::Bold;
    bool closing = false;
    // Set by FindTags once the partner is found, for quads at once; Parse ignores tags without it.
    bool matched = false;
    // Negative means a multiple of the label's size, so a quad that gives no size keeps the
    // label's own.
    float size = -1;
    float width = 1;
    Color color;
};

// Largest size a tag may ask for; more is a bad value.
constexpr float kMaxTagSize = 100000;

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};
constexpr std::array kNamedColors{
    NamedColor{"black", 0x000000},     NamedColor{"blue", 0x0000ff},
    NamedColor{"brown", 0xa52a2a},     NamedColor{"cyan", 0x00ffff},
    NamedColor{"darkblue", 0x0000a0},  NamedColor{"gray", 0x808080},
    NamedColor{"green", 0x008000},     NamedColor{"grey", 0x808080},
    NamedColor{"lightblue", 0xadd8e6}, NamedColor{"lime", 0x00ff00},
    NamedColor{"magenta", 0xff00ff},   NamedColor{"maroon", 0x800000},
    NamedColor{"navy", 0x000080},      NamedColor{"olive", 0x808000},
    NamedColor{"orange", 0xffa500},    NamedColor{"purple", 0x800080},
    NamedColor{"red", 0xff0000},       NamedColor{"silver", 0xc0c0c0},
    NamedColor{"teal", 0x008080},      NamedColor{"white", 0xffffff},
    NamedColor{"yellow", 0xffff00},
};

bool ParseHex(std::string_view digits, uint32_t& value) {
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // The end check refuses a partial read: "12g456" stops at 'g' and fails.
    return error == std::errc() && end == digits.data() + digits.size();
}

Color FromRgba(uint32_t rgba) {
    return Color::FromBytes(static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff),
                            static_cast<int>((rgba >> 8) & 0xff), static_cast<int>(rgba & 0xff));
}

// A positive size or ratio; a trailing '%' makes it a fraction of the label's size, which
// the result carries as a negative multiple.
bool ParseAmount(std::string_view text, bool percentIsRelative, float& value) {
    // "150%" becomes -1.5 when relative, which SizeFor turns into 30 for a label of size 20; for a
    // width it becomes plain 1.5.
    bool percent = !text.empty() && text.back() == '%';
    if (percent) text.remove_suffix(1);
    // The empty test also catches a lone "%".
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // from_chars also reads "inf" and "nan", hence the finite test. The limit is applied before
    // the percentage is divided, so 100000% is the largest one taken.
    if (!std::isfinite(value) || value <= 0 || value > kMaxTagSize) return false;
    if (percent) value = percentIsRelative ? -value / 100 : value / 100;
    return true;
}

// Removes one matching pair of quotes. Mismatched quotes stay on and make the value fail to parse
// later; the size test keeps a lone quote from counting as a pair.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The attributes of a quad tag: words separated by spaces, of which "size=" and "width=" count.
bool ParseQuad(std::string_view body, Tag& tag) {
    // Without this the slash of "size=20/" would be read as part of the number and spoil the tag.
    if (!body.empty() && body.back() == '/') body.remove_suffix(1);
    // Doubled spaces give empty words, which match neither name and are passed over. A repeated
    // attribute overwrites the earlier one.
    while (!body.empty()) {
        size_t space = body.find(' ');
        std::string_view word = body.substr(0, space);
        body = space == std::string_view::npos ? std::string_view() : body.substr(space + 1);
        if (word.starts_with("size=")) {
            if (!ParseAmount(Unquote(word.substr(5)), true, tag.size)) return false;
        } else if (word.starts_with("width=")) {
            if (!ParseAmount(Unquote(word.substr(6)), false, tag.width)) return false;
        }
    }
    return true;
}

// What the text between '<' and '>' means; false when it is no tag of ours.
bool ParseTag(std::string_view body, Tag& tag) {
    tag.closing = body.starts_with('/');
    // Closing tags are bare names: "/size=20" and "/quad" are refused and so drawn as typed.
    if (tag.closing) {
        body.remove_prefix(1);
        if (body == "b")
            tag.kind = TagKind::Bold;
        else if (body == "i")
            tag.kind = TagKind::Italic;
        else if (body == "size")
            tag.kind = TagKind::Size;
        else if (body == "color")
            tag.kind = TagKind::Color;
        else
            return false;
        return true;
    }
    if (body == "b") {
        tag.kind = TagKind::Bold;
        return true;
    }
    if (body == "i") {
        tag.kind = TagKind::Italic;
        return true;
    }
    if (body.starts_with("size=")) {
        tag.kind = TagKind::Size;
        return ParseAmount(Unquote(body.substr(5)), true, tag.size);
    }
    if (body.starts_with("color=")) {
        tag.kind = TagKind::Color;
        return RichTextParser::ParseColor(Unquote(body.substr(6)), tag.color);
    }
    // The character after the name is checked so that a longer word such as "quads" isn't taken
    // for a quad.
    if (body == "quad" || body.starts_with("quad ") || body.starts_with("quad/")) {
        tag.kind = TagKind::Quad;
        return ParseQuad(body.substr(4), tag);
    }
    return false;
}

// The tag starting at `begin` (a '<'), if the text there reads as one.
bool ReadTag(std::span<const char32_t> text, size_t begin, Tag& tag) {
    std::string body;
    size_t limit = std::min(text.size(), begin + RichTextParser::kMaxTagLength);
    for (size_t i = begin + 1; i < limit; ++i) {
        char32_t c = text[i];
        // A second '<' gives up on the first, and FindTags tries again from the later one: in
        // "a<b<i>" only the italic tag is read.
        if (c == '<') return false;
        if (c == '>') {
            tag.begin = begin;
            tag.end = i + 1;
            return ParseTag(body, tag);
        }
        // Names and values are ASCII; anything else only matters inside a quad's ignored
        // attributes, where any stand-in does.
        body.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return false;
}

// Every tag of the text, in order, with the ones that count marked.
std::vector<Tag> FindTags(std::span<const char32_t> text) {
    std::vector<Tag> tags;
    // One stack per kind, so different kinds may overlap: in "<b><i>x</b>y</i>" all four tags find
    // partners.
    std::array<std::vector<size_t>, kPairedKinds> open;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        Tag tag;
        if (!ReadTag(text, i, tag)) continue;
        size_t index = tags.size();
        if (tag.kind == TagKind::Quad) {
            tag.matched = true;
        } else {
            auto& stack = open[static_cast<size_t>(tag.kind)];
            if (!tag.closing) {
                // Holds an index, since growing `tags` may move its elements.
                stack.push_back(index);
            } else if (!stack.empty()) {
                // The innermost open tag is taken, so "<b><b>x</b>" leaves the first one
                // unmatched.
                tags[stack.back()].matched = true;
                tag.matched = true;
                stack.pop_back();
            }
        }
        tags.push_back(tag);
        // The loop's own increment then lands just after the '>'.
        i = tag.end - 1;
    }
    return tags;
}

// The style in force at one point of the text. Bold and italic are depths, so closing an inner tag
// keeps the outer one in effect; sizes and colours are stacks, so closing returns to the enclosing
// value. Only matched tags may be applied, or a closing one could pop an empty vector.
struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<float> sizes;
    std::vector<Color> colors;

    void Apply(const Tag& tag) {
        int step = tag.closing ? -1 : 1;
        switch (tag.kind) {
            case TagKind::Bold:
                bold += step;
                break;
            case TagKind::Italic:
                italic += step;
                break;
            case TagKind::Size:
                if (tag.closing)
                    sizes.pop_back();
                else
                    sizes.push_back(tag.size);
                break;
            case TagKind::Color:
                if (tag.closing)
                    colors.pop_back();
                else
                    colors.push_back(tag.color);
                break;
            case TagKind::Quad:
                break;
        }
    }

    TextCharacter Character(char32_t codePoint) const {
        TextCharacter c;
        c.codePoint = codePoint;
        c.style = CombineFontStyle(bold > 0, italic > 0);
        if (!sizes.empty()) c.size = sizes.back();
        if (!colors.empty()) {
            c.hasColor = true;
            c.color = colors.back();
        }
        return c;
    }
};

}  // namespace

bool RichTextParser::ParseColor(std::string_view value, Color& color) {
    uint32_t rgba = 0;
    if (value.starts_with('#')) {
        std::string_view digits = value.substr(1);
        // The length test also keeps the number within 32 bits.
        if ((digits.size() != 6 && digits.size() != 8) || !ParseHex(digits, rgba)) return false;
        // Six digits get full alpha: "#ff8000" becomes 0xff8000ff.
        if (digits.size() == 6) rgba = (rgba << 8) | 0xff;
        color = FromRgba(rgba);
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == value) {
            color = FromRgba((named.rgb << 8) | 0xff);
            return true;
        }
    }
    return false;
}

void RichTextParser::Parse(std::span<const char32_t> text, bool richText,
                           std::vector<TextCharacter>& out) {
    out.clear();
    out.reserve(text.size());
    std::vector<Tag> tags;
    // Otherwise the list stays empty and the loop below makes glyphs of everything.
    if (richText) tags = FindTags(text);
    Style style;
    auto next = tags.begin();
    for (size_t i = 0; i < text.size();) {
        while (next != tags.end() && !next->matched)
            ++next;
        if (next == tags.end() || next->begin != i) {
            out.push_back(style.Character(text[i++]));
            continue;
        }
        const Tag& tag = *next++;
        // Applied before the tag's own characters are written, so those of "<b>" already carry
        // bold and those of "</b>" no longer do.
        style.Apply(tag);
        for (; i < tag.end; ++i) {
            TextCharacter c = style.Character(text[i]);
            c.kind = TextCharacter::Kind::Tag;
            // Only the '<' becomes the placeholder; the rest of the quad stays of kind Tag. The
            // tag's size replaces the running one, so a quad without a size follows the label even
            // inside a size tag.
            if (i == tag.begin && tag.kind == TagKind::Quad) {
                c.kind = TextCharacter::Kind::Quad;
                c.size = tag.size;
                c.quadWidth = tag.width;
            }
            out.push_back(c);
        }
    }
}

}  // namespace engine
