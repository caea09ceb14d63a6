/*
 * Packs glyph bitmaps into one page and hands that page out as a texture. Add asks Fit for room
 * and, until there is some, doubles the page with Grow or, at the largest size, empties it with
 * Reset. Both replace the texture object, so a pointer taken earlier may refer to an old page.
 * Pixel writes only set a dirty flag; texture() applies them on the next request.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/asset/Texture2D.h"

namespace engine {

namespace {

// Transparent white, as the glyphs' own pixels are, so filtering at glyph edges stays white.
std::vector<std::byte> BlankPixels(int width, int height) {
    std::vector<std::byte> rgba(static_cast<size_t>(width) * height * 4, std::byte{0xff});
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = std::byte{0};
    return rgba;
}

std::shared_ptr<Texture2D> MakePage(int width, int height, std::vector<std::byte> rgba) {
    auto page = std::make_shared<Texture2D>(width, height, std::move(rgba));
    page->SetWrapMode(TextureWrapMode::Clamp);
    page->SetFilterMode(FilterMode::Bilinear);
    page->SetName("Font Texture");
    return page;
}

}  // namespace

// The class declares width_ and height_ before texture_, so both already hold the initial size
// when this initialiser reads them.
GlyphAtlas::GlyphAtlas() : texture_(MakePage(width_, height_, BlankPixels(width_, height_))) {}

bool GlyphAtlas::Add(int width, int height, std::span<const uint8_t> coverage, Place& place) {
    // With padding 1 and a largest page of 4096, a bitmap may be at most 4094 pixels a side. A
    // larger one would keep the loop below resetting for ever, as even an empty page could not
    // hold it.
    if (width + 2 * kPadding > kMaxSize || height + 2 * kPadding > kMaxSize) return false;
    while (!Fit(width + 2 * kPadding, height + 2 * kPadding, place)) {
        if (width_ < kMaxSize) {
            Grow();
        } else {
            Reset();
        }
    }
    place.x += kPadding;
    place.y += kPadding;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            uint8_t alpha = coverage[static_cast<size_t>(row) * width + column];
            if (alpha == 0) continue;
            // Places count rows from the top, SetPixel from the bottom: on a 256 page, row 0 of a
            // glyph at y 1 goes to 254.
            texture_->SetPixel(place.x + column, height_ - 1 - (place.y + row),
                               Color(1, 1, 1, alpha / 255.0f));
        }
    }
    dirty_ = true;
    return true;
}

bool GlyphAtlas::Fit(int width, int height, Place& place) {
    for (Shelf& shelf : shelves_) {
        if (height <= shelf.height && shelf.x + width <= width_) {
            place = {shelf.x, shelf.y};
            shelf.x += width;
            return true;
        }
    }
    // A new shelf opens right below the last one and keeps the height of the block that opened it,
    // so shelves never overlap.
    int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (width > width_ || y + height > height_) return false;
    shelves_.push_back({y, height, width});
    place = {0, y};
    return true;
}

void GlyphAtlas::Grow() {
    int width = width_ * 2;
    int height = height_ * 2;
    std::vector<std::byte> rgba = BlankPixels(width, height);
    std::span<const std::byte> old = texture_->pixels();
    size_t oldRow = static_cast<size_t>(width_) * 4;
    for (int row = 0; row < height_; ++row) {
        // The new page is twice as wide, so each row starts at a new offset and the old pixels
        // cannot be copied as one block.
        std::memcpy(rgba.data() + static_cast<size_t>(row) * width * 4, old.data() + row * oldRow,
                    oldRow);
    }
    width_ = width;
    height_ = height;
    texture_ = MakePage(width, height, std::move(rgba));
    ++generation_;
    // The new page was made from the old page's pixels, so no change is left pending.
    dirty_ = false;
}

void GlyphAtlas::Reset() {
    texture_ = MakePage(width_, height_, BlankPixels(width_, height_));
    ++resets_;
    shelves_.clear();
    ++generation_;
    dirty_ = false;
}

const std::shared_ptr<Texture2D>& GlyphAtlas::texture() {
    if (dirty_) {
        texture_->Apply();
        dirty_ = false;
    }
    return texture_;
}

}  // namespace engine
