#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

// Text wider than its rectangle: broken into lines at spaces (or inside a word longer than a
// line), or left running past the edge.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Lines below the rectangle's bottom: dropped, or drawn.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// How TextGenerator lays out a text. Sizes are in the rectangle's units; glyphs are rasterised at
// size x scaleFactor pixels.
struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    Color color = Color::white();
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    float scaleFactor = 1;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    // The largest size in min..max at which the whole text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // The rectangle's size, and its pivot: vertices are relative to the pivot.
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};
};

}  // namespace engine
