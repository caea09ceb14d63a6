#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Color32.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextGenerationSettings.h"

namespace engine {

// A vertex of laid-out text, relative to the rectangle's pivot.
struct TextVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

// Where the caret stands before a laid-out character: the pen's x and advance, and its line.
struct TextCursor {
    float x = 0;
    float advance = 0;
    size_t line = 0;
};

// A visible line's box: its baseline and how far it reaches above (ascent) and below
// (descent, negative), in the same space as the vertices.
struct TextLine {
    float baseline = 0;
    float ascent = 0;
    float descent = 0;
};

// Lays a UTF-8 text out in a rectangle as quads: exactly four vertices per character
// (Utf8's count), top-left, top-right, bottom-right, bottom-left, so character k owns vertices
// 4k..4k+3. Characters that draw nothing (spaces, line breaks, tag characters) get an empty
// quad at their pen position; a quad tag's first character gets a transparent placeholder
// quad standing on the baseline, size high and size x width wide. Only lines that vertical
// truncation drops give no vertices: their characters end the list.
class TextGenerator {
  public:
    // Lays out `text`; false, with no vertices, when the settings name no font.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<TextVertex>& vertices() const { return vertices_; }
    // Characters of the last text, and how many of them have vertices.
    size_t characterCount() const { return characters_.size(); }
    size_t characterCountVisible() const { return vertices_.size() / 4; }
    size_t lineCount() const { return visibleLines_; }
    // One cursor per character with vertices, and the visible lines (for carets and selections).
    const std::vector<TextCursor>& cursors() const { return cursors_; }
    const std::vector<TextLine>& lines() const { return lineBoxes_; }
    // The label size the last layout used (the fitted one with best fit).
    int fontSizeUsed() const { return sizeUsed_; }

    // The width of the text's longest line, without wrapping.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    // The height of the text wrapped (per the settings) to the settings' width.
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

  private:
    struct Placed {
        Glyph glyph;
        float x = 0;  // pen position on its line
        float advance = 0;
        float scale = 1;  // units per glyph pixel
        float size = 0;   // in units
    };
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float ascent = 0;
        float descent = 0;
        float width = 0;
        float baseline = 0;  // below the text's top: negative
    };
    struct Extent {
        float width = 0;
        float height = 0;
        bool complete = true;  // false when truncation stopped the layout early
    };

    void Prepare(std::string_view text, const TextGenerationSettings& settings);
    // Lays the characters out in lines at label size `size`, breaking at `wrapWidth`; with
    // `stopBelow` set, stops after the first line whose bottom is below -stopBelow.
    Extent Measure(Font& font, const TextGenerationSettings& settings, float size, float wrapWidth,
                   float stopBelow);
    void PlaceCharacter(Font& font, const TextGenerationSettings& settings, size_t k, float size,
                        uint32_t& previousGlyph);
    void EndLine(Font& font, const TextGenerationSettings& settings, size_t end, float size);
    int BestFitSize(Font& font, const TextGenerationSettings& settings);
    void Emit(Font& font, const TextGenerationSettings& settings);
    void Layout(Font& font, const TextGenerationSettings& settings);

    std::vector<char32_t> codePoints_;
    std::vector<TextCharacter> characters_;
    std::vector<Placed> placed_;
    std::vector<Line> lines_;
    std::vector<TextVertex> vertices_;
    std::vector<TextCursor> cursors_;
    std::vector<TextLine> lineBoxes_;
    size_t visibleLines_ = 0;
    int sizeUsed_ = 0;
};

}  // namespace engine
