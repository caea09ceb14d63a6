#pragma once

namespace engine {

// How a label's glyphs are drawn. Bold and italic are synthesised from the regular outlines.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

inline FontStyle CombineFontStyle(bool bold, bool italic) {
    return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0));
}
inline bool IsBold(FontStyle style) {
    return (static_cast<int>(style) & 1) != 0;
}
inline bool IsItalic(FontStyle style) {
    return (static_cast<int>(style) & 2) != 0;
}

}  // namespace engine
