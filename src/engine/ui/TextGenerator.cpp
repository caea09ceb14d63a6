/*
 * Lays text out in two stages: Measure gives characters a pen position and groups them into lines,
 * then Emit turns the visible lines into quads around the pivot. Lines are half-open ranges of
 * indices shared by characters_ and placed_, and their baselines count down from 0 at the top of
 * the text. Each Measure overwrites placed_ and lines_, so the last one before Emit has to use the
 * final size. The preferred-size queries run Measure alone, replacing the characters and lines but
 * not the built vertices.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Slack for rounding: a line measured as 100.005 still fits a width of 100.
constexpr float kEpsilon = 0.01f;
// As a limit, infinity makes the overflow comparisons false, so unlimited layouts need no code of
// their own.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();
constexpr size_t kNone = std::numeric_limits<size_t>::max();
// A tab moves the pen as far as this many spaces.
constexpr float kSpacesPerTab = 4;

bool IsBreakingSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// Callers divide by this scale or multiply sizes by it, so zero, negative and non-finite values
// become 1.
float ScaleFactorOf(const TextGenerationSettings& settings) {
    float scale = settings.scaleFactor;
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

// Size 14 at scale 1.5 gives 21 pixels. The lower bound of 1 lets callers divide by the result.
int PixelSize(float size, float scaleFactor) {
    float pixels = std::clamp(size * scaleFactor, 1.0f, static_cast<float>(Font::kMaxPixelSize));
    return static_cast<int>(std::lround(pixels));
}

// Rounds to a whole pixel, in units: 10.3 at scale 2 is 20.6 pixels, rounded to 21, giving 10.5.
float Snap(float value, float scaleFactor) {
    return std::round(value * scaleFactor) / scaleFactor;
}

}  // namespace

void TextGenerator::Prepare(std::string_view text, const TextGenerationSettings& settings) {
    Utf8::Decode(text, codePoints_);
    RichTextParser::Parse(codePoints_, settings.richText, characters_);
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    vertices_.clear();
    visibleLines_ = 0;
    if (!settings.font) {
        characters_.clear();
        return false;
    }
    Font& font = *settings.font;
    Prepare(text, settings);
    uint64_t generation = font.atlasGeneration();
    Layout(font, settings);
    // The atlas moved while glyphs were added: lay out again with every glyph in place.
    if (font.atlasGeneration() != generation) Layout(font, settings);
    return true;
}

void TextGenerator::Layout(Font& font, const TextGenerationSettings& settings) {
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;
    sizeUsed_ = settings.resizeTextForBestFit ? BestFitSize(font, settings) : settings.fontSize;
    // Needed even after best fit, whose last trial may have left the lines of a size that was
    // rejected. The height limit only ends the work early; Emit decides which lines show.
    Measure(font, settings, static_cast<float>(sizeUsed_),
            wrap ? settings.generationExtents.x : kUnbounded,
            truncate ? settings.generationExtents.y : kUnbounded);
    Emit(font, settings);
}

// Binary search, assuming that once a size is too big all larger ones are too. With 10..40 and 20
// the largest that fits, it tries 25, 17, 21, 19 and 20. When nothing fits, the minimum is
// returned.
int TextGenerator::BestFitSize(Font& font, const TextGenerationSettings& settings) {
    // A maximum below the minimum is raised to it, so at least one size is tried: 20..10 tries
    // just 20.
    int low = std::max(1, settings.resizeTextMinSize);
    int high = std::max(low, settings.resizeTextMaxSize);
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    Vector2 extents = settings.generationExtents;
    auto fits = [&](int size) {
        // The height limit applies here even when vertical overflow is allowed, because fitting
        // means fitting the rectangle.
        Extent e = Measure(font, settings, static_cast<float>(size), wrap ? extents.x : kUnbounded,
                           extents.y);
        return e.complete && e.height <= extents.y + kEpsilon &&
               (wrap || e.width <= extents.x + kEpsilon);
    };
    int best = low;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        if (fits(middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

// Sets the advance, scale and glyph of character k. Its x holds only a kerning offset at this
// point; Measure adds the pen position.
void TextGenerator::PlaceCharacter(Font& font, const TextGenerationSettings& settings, size_t k,
                                   float size, uint32_t& previousGlyph) {
    const TextCharacter& c = characters_[k];
    Placed& p = placed_[k];
    // Entries survive from earlier measures, so old glyphs and advances must be wiped.
    p = Placed{};
    p.size = c.SizeFor(size);
    // previousGlyph is left as it is, so a pair still kerns across a tag between its letters.
    if (c.kind == TextCharacter::Kind::Tag) return;
    if (c.kind == TextCharacter::Kind::Quad) {
        p.advance = p.size * c.quadWidth;
        // Zero means there is no neighbour to kern with.
        previousGlyph = 0;
        return;
    }
    if (IsControl(c.codePoint) && c.codePoint != '\t') {
        previousGlyph = 0;
        return;
    }
    float scaleFactor = ScaleFactorOf(settings);
    int pixels = PixelSize(p.size, scaleFactor);
    // Undoes the rounding to whole pixels: size 14 at scale 1.3 is 18.2, rasterised at 18, and
    // 14/18 units per pixel brings it back to 14.
    p.scale = p.size / static_cast<float>(pixels);
    // Tags can add bold or italic to the label's style but not take it away.
    FontStyle style = CombineFontStyle(IsBold(c.style) || IsBold(settings.fontStyle),
                                       IsItalic(c.style) || IsItalic(settings.fontStyle));
    if (c.codePoint == '\t') {
        // A fixed step, not a tab stop: with a space 5 units wide, the pen moves 20 wherever it
        // stands.
        p.advance = font.GetGlyph(U' ', pixels, style).advance * p.scale * kSpacesPerTab;
        previousGlyph = 0;
        return;
    }
    p.glyph = font.GetGlyph(c.codePoint, pixels, style);
    p.advance = p.glyph.advance * p.scale;
    // Kerning belongs to the pair: it moves this glyph, not the pen after it.
    if (previousGlyph) p.x = font.Kerning(previousGlyph, p.glyph.index, pixels) * p.scale;
    previousGlyph = p.glyph.index;
}

TextGenerator::Extent TextGenerator::Measure(Font& font, const TextGenerationSettings& settings,
                                             float size, float wrapWidth, float stopBelow) {
    lines_.clear();
    placed_.resize(characters_.size());
    Extent extent;
    float x = 0;
    size_t lastSpace = kNone;
    uint32_t previousGlyph = 0;
    auto endLine = [&](size_t end) {
        EndLine(font, settings, end, size);
        const Line& line = lines_.back();
        extent.width = std::max(extent.width, line.width);
        // Heights are positive downwards: a baseline of -30 with a descent of -4 gives 34.
        extent.height = -(line.baseline + line.descent);
        return extent.height > stopBelow + kEpsilon;
    };
    for (size_t k = 0; k < characters_.size(); ++k) {
        const TextCharacter& c = characters_[k];
        PlaceCharacter(font, settings, k, size, previousGlyph);
        Placed& p = placed_[k];
        bool glyph = c.kind == TextCharacter::Kind::Glyph;
        if (glyph && c.codePoint == '\n') {
            // The line break belongs to the line it ends, with its empty quad at the pen, and the
            // next line starts after it.
            p.x = x;
            x = 0;
            lastSpace = kNone;
            previousGlyph = 0;
            if (endLine(k + 1)) {
                extent.complete = k + 1 == characters_.size();
                return extent;
            }
            continue;
        }
        bool space = glyph && IsBreakingSpace(c.codePoint);
        // Spaces don't trigger a wrap, so they may hang over the edge. Requiring x > 0 keeps a
        // character wider than the rectangle on its line instead of leaving an empty line before
        // it.
        if (!space && p.advance > 0 && x > 0 && x + p.x + p.advance > wrapWidth + kEpsilon) {
            // Break after the last space so the whole word moves down; a line without one breaks
            // right before this character.
            size_t next = lastSpace != kNone ? lastSpace + 1 : k;
            // Shifts the moved word to the line's start. If it began at 30 and the pen is at 45,
            // the offset is 30 and the pen continues at 15; with nothing to move, the pen returns
            // to 0.
            float offset = next < k ? placed_[next].x : x;
            for (size_t j = next; j < k; ++j)
                placed_[j].x -= offset;
            x -= offset;
            p.x = 0;  // no kerning across a line break
            lastSpace = kNone;
            if (endLine(next)) {
                // Character k at least is still unplaced here.
                extent.complete = false;
                return extent;
            }
        }
        p.x += x;
        x = p.x + p.advance;
        if (space) lastSpace = k;
    }
    // Runs even with no characters left, so empty text has one line and a final line break adds an
    // empty one.
    endLine(characters_.size());
    return extent;
}

void TextGenerator::EndLine(Font& font, const TextGenerationSettings& settings, size_t end,
                            float size) {
    Line line;
    // Starting where the previous line ended leaves no character between lines, which Emit's
    // indexing relies on.
    line.begin = lines_.empty() ? 0 : lines_.back().end;
    line.end = end;
    float scaleFactor = ScaleFactorOf(settings);
    int pixels = 0;
    FontLineMetrics metrics;
    // Returns units per pixel for a size and loads metrics for it, asking the font again only when
    // the pixel size changes.
    auto metricsAt = [&](float units) {
        int wanted = PixelSize(units, scaleFactor);
        if (wanted != pixels) {
            pixels = wanted;
            metrics = font.LineMetrics(pixels);
        }
        return units / static_cast<float>(pixels);
    };
    bool measured = false;
    for (size_t k = line.begin; k < end; ++k) {
        const TextCharacter& c = characters_[k];
        const Placed& p = placed_[k];
        if (c.kind == TextCharacter::Kind::Tag) continue;
        if (c.kind == TextCharacter::Kind::Quad) {
            line.ascent = std::max(line.ascent, p.size);
        } else if (!IsControl(c.codePoint) || c.codePoint == '\t') {
            float scale = metricsAt(p.size);
            line.ascent = std::max(line.ascent, metrics.ascender * scale);
            line.descent = std::min(line.descent, metrics.descender * scale);
            measured = true;
        } else {
            continue;
        }
        // Trailing spaces would push centred or right-aligned text off its place, so they add no
        // width. Inner spaces count through the position of the character after them.
        if (c.kind == TextCharacter::Kind::Quad || !IsBreakingSpace(c.codePoint)) {
            line.width = std::max(line.width, p.x + p.advance);
        }
    }
    // An empty line, or one of placeholders only, still takes the label size's line.
    float baseScale = metricsAt(size);
    if (!measured) {
        line.ascent = std::max(line.ascent, metrics.ascender * baseScale);
        line.descent = metrics.descender * baseScale;
    }
    // metrics now holds the label size's values, whatever sizes tags used. A line height of 20
    // with ascender 14 and descender -4 leaves a gap of 2.
    float gap = (metrics.lineHeight - (metrics.ascender - metrics.descender)) * baseScale;
    if (lines_.empty()) {
        line.baseline = -line.ascent;
    } else {
        const Line& above = lines_.back();
        // With a descent of -4 above, an ascent of 14 here and a gap of 2, the pitch is 20, or 30
        // at line spacing 1.5.
        float pitch = -above.descent + line.ascent + gap;
        line.baseline = above.baseline - pitch * settings.lineSpacing;
    }
    lines_.push_back(line);
}

void TextGenerator::Emit(Font& font, const TextGenerationSettings& settings) {
    Vector2 extents = settings.generationExtents;
    bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;
    visibleLines_ = lines_.size();
    if (truncate) {
        // The first line whose bottom passes the edge is dropped with all that follow, so a
        // rectangle too low for the first line shows nothing.
        auto below = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
            return -(line.baseline + line.descent) > extents.y + kEpsilon;
        });
        visibleLines_ = static_cast<size_t>(below - lines_.begin());
    }
    float textHeight = 0;
    if (visibleLines_ > 0) {
        const Line& last = lines_[visibleLines_ - 1];
        textHeight = -(last.baseline + last.descent);
    }
    float scaleFactor = ScaleFactorOf(settings);
    // The rectangle's top-left corner seen from the pivot: a 200 by 50 rectangle with a centred
    // pivot gives -100 and 25.
    float left = -settings.pivot.x * extents.x;
    float top = (1 - settings.pivot.y) * extents.y;
    // Negative when the text is taller than the rectangle: 70 in 50, middle-aligned, gives -10, so
    // it spills 10 over each edge.
    float down = (extents.y - textHeight) * VerticalFraction(settings.textAnchor);
    Color32 labelColor = Color32::From(settings.color);

    vertices_.clear();
    // Lines run on from character 0, so the last visible line's end is the number of characters
    // drawn.
    vertices_.reserve(visibleLines_ ? lines_[visibleLines_ - 1].end * 4 : 0);
    cursors_.clear();
    lineBoxes_.clear();
    for (size_t l = 0; l < visibleLines_; ++l) {
        const Line& line = lines_[l];
        float across = (extents.x - line.width) * HorizontalFraction(settings.textAnchor);
        // Only the line's origin and baseline are snapped to pixels; the spacing between its
        // characters keeps its fractions.
        float originX = Snap(left + across, scaleFactor);
        float baseline = Snap(top - down + line.baseline, scaleFactor);
        lineBoxes_.push_back({baseline, line.ascent, line.descent});
        for (size_t k = line.begin; k < line.end; ++k) {
            const TextCharacter& c = characters_[k];
            const Placed& p = placed_[k];
            // Added for characters that draw nothing too, so cursor k and vertices 4k to 4k+3 stay
            // in step.
            cursors_.push_back({originX + p.x, p.advance, l});
            TextVertex v;
            v.color = c.hasColor ? Color32::From(c.color) : labelColor;
            float x0 = originX + p.x;
            // The quad starts with no area and stays so unless a branch below enlarges it, which
            // still gives undrawn characters their four vertices.
            float x1 = x0;
            float y0 = baseline;
            float y1 = baseline;
            Vector2 uvMin, uvMax;
            if (c.kind == TextCharacter::Kind::Quad) {
                x1 = x0 + p.advance;
                y1 = baseline + p.size;
                v.color.a = 0;  // room for an image laid over it, not a drawing
            } else if (c.kind == TextCharacter::Kind::Glyph && p.glyph.width > 0) {
                // The bitmap's left edge is offset from the pen and its top from the baseline, so
                // letters with tails can reach below the baseline.
                x0 += p.glyph.left * p.scale;
                x1 = x0 + static_cast<float>(p.glyph.width) * p.scale;
                y1 = baseline + p.glyph.top * p.scale;
                y0 = y1 - static_cast<float>(p.glyph.height) * p.scale;
                font.GlyphUv(p.glyph, uvMin, uvMax);
            }
            v.position = {x0, y1, 0};
            v.uv = {uvMin.x, uvMax.y};
            vertices_.push_back(v);
            v.position = {x1, y1, 0};
            v.uv = {uvMax.x, uvMax.y};
            vertices_.push_back(v);
            v.position = {x1, y0, 0};
            v.uv = {uvMax.x, uvMin.y};
            vertices_.push_back(v);
            v.position = {x0, y0, 0};
            v.uv = {uvMin.x, uvMin.y};
            vertices_.push_back(v);
        }
    }
}

float TextGenerator::GetPreferredWidth(std::string_view text,
                                       const TextGenerationSettings& settings) {
    if (!settings.font) return 0;
    Prepare(text, settings);
    // Uses the set font size even when best fit is on.
    return Measure(*settings.font, settings, static_cast<float>(settings.fontSize), kUnbounded,
                   kUnbounded)
        .width;
}

float TextGenerator::GetPreferredHeight(std::string_view text,
                                        const TextGenerationSettings& settings) {
    if (!settings.font) return 0;
    Prepare(text, settings);
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // With no height limit, lines that truncation would hide are counted as well.
    return Measure(*settings.font, settings, static_cast<float>(settings.fontSize),
                   wrap ? settings.generationExtents.x : kUnbounded, kUnbounded)
        .height;
}

}  // namespace engine
