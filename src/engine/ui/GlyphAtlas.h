#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Texture2D;

// One texture holding rasterised glyphs, packed in rows (shelves). When a glyph no longer fits the
// page doubles (the old glyphs keep their pixel places); at the largest page it starts over empty.
// Either way `generation` goes up, since texture coordinates handed out before are then stale.
class GlyphAtlas {
  public:
    static constexpr int kInitialSize = 256;
    static constexpr int kMaxSize = 4096;
    // Empty pixels around each glyph, so bilinear sampling does not bleed between neighbours.
    static constexpr int kPadding = 1;

    struct Place {
        int x = 0;  // left pixel column
        int y = 0;  // top pixel row, counted from the top
    };

    GlyphAtlas();

    // Finds room for a width x height block and copies `coverage` (row-major from the top, one
    // byte a pixel) into it as white with that alpha. False when the block is larger than the
    // largest page; true otherwise, possibly after growing or starting over.
    bool Add(int width, int height, std::span<const uint8_t> coverage, Place& place);

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t generation() const { return generation_; }
    // Goes up each time the atlas starts over, dropping every glyph placed before.
    uint64_t resets() const { return resets_; }
    // The page; pending pixel changes are applied first.
    const std::shared_ptr<Texture2D>& texture();

  private:
    bool Fit(int width, int height, Place& place);
    void Grow();
    void Reset();

    int width_ = kInitialSize;
    int height_ = kInitialSize;
    // Rows of glyphs; a row takes any glyph no taller than itself, so rows opened before the
    // page grew fill up to the new width.
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;  // the next free column
    };
    std::vector<Shelf> shelves_;
    uint64_t generation_ = 0;
    uint64_t resets_ = 0;
    bool dirty_ = false;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
