/*
 * Loads scalable fonts through FreeType and turns their characters into coverage images in a
 * texture atlas on demand. A glyph is rasterised once per code point, size and style and then
 * served from a cache, which is emptied when the atlas starts over; kerning and line metrics are
 * cached in the same way. These lookups share one FreeType face with a single current size, so
 * each sets the size before asking the face. Listeners learn of a changed atlas when
 * NotifyAtlasRebuilt is called.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/asset/AssetDecoder.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::string FreeTypeReason(FT_Error error) {
#undef FTERRORS_H_
// These macros make FreeType's error header expand into the rows of the table below, giving pairs
// of code and message. The closing row has a null message, which the loop checks before comparing
// codes.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
    { 0, nullptr }        \
    }                     \
    ;
    static const struct {
        int code;
        const char* message;
    } kReasons[] =
#include FT_ERRORS_H
        for (const auto& reason : kReasons) {
        if (reason.message && reason.code == error) return reason.message;
    }
    return "FreeType error " + std::to_string(error);
}

// FreeType gives these distances in 1/64 pixel, so 96 becomes 1.5.
float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

// Packs the style into the lowest two bits, the size above it and the code point from bit 32 up.
// Code point 65 at size 16 with style 0 gives (65 << 32) | 64. The style must stay below 4, or it
// would run into the size.
uint64_t GlyphKey(char32_t codePoint, int pixelSize, FontStyle style) {
    return (static_cast<uint64_t>(codePoint) << 32) | (static_cast<uint64_t>(pixelSize) << 2) |
           static_cast<uint64_t>(style);
}

// The slant of synthesised italics: x moves by this much per unit of height.
constexpr double kItalicSlant = 0.2;

// Coverage of a hollow box, for a font whose missing glyph has no outline.
std::vector<uint8_t> BoxCoverage(int width, int height) {
    std::vector<uint8_t> box(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
                box[static_cast<size_t>(y) * width + x] = 255;
            }
        }
    }
    return box;
}

}  // namespace

// Owns the FreeType handles. The face belongs to the library, so it must be released first. Either
// handle may still be null when loading fails halfway.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

const AssetType& Font::StaticType() {
    static const AssetType type{"Font", "Engine.Font", &Asset::StaticType()};
    return type;
}

// FreeType reads the font from the caller's memory without copying it, so the bytes have to live
// as long as the face. Moving the vector keeps its buffer in place, and the pointer given to
// FreeType in FromBytes stays valid.
Font::Font(std::unique_ptr<Face> face, std::vector<std::byte> bytes)
    : bytes_(std::move(bytes)), face_(std::move(face)) {
    FT_Face f = face_->face;
    familyName_ = f->family_name ? f->family_name : "";
    hasKerning_ = FT_HAS_KERNING(f);
}

// Defined here because destroying the unique_ptr needs the complete Face type.
Font::~Font() = default;

// Throws std::runtime_error with the font's name and the reason when a step fails; the unique_ptr
// then releases whatever was already opened.
std::shared_ptr<Font> Font::FromBytes(std::vector<std::byte> bytes, std::string_view name) {
    auto fail = [&](const std::string& reason) {
        return std::runtime_error("font " + std::string(name) + ": " + reason);
    };
    auto face = std::make_unique<Face>();
    // One library per font: faces of different fonts are then used independently, whichever
    // thread decodes them.
    if (FT_Error error = FT_Init_FreeType(&face->library)) throw fail(FreeTypeReason(error));
    FT_Error error =
        FT_New_Memory_Face(face->library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &face->face);
    if (error) throw fail(FreeTypeReason(error));
    if (!FT_IS_SCALABLE(face->face)) throw fail("not a scalable outline font");
    if (FT_Error sizeError = FT_Set_Pixel_Sizes(face->face, 0, 16)) {
        throw fail(FreeTypeReason(sizeError));
    }
    auto font = std::shared_ptr<Font>(new Font(std::move(face), std::move(bytes)));
    font->SetName(std::string(name));
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // Runs once, on first use. A failure is kept too: later calls return the same null without
    // trying the file or logging again.
    static const std::shared_ptr<Font> font = []() -> std::shared_ptr<Font> {
        std::string path(kDefaultPath);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Error("default font missing: {0} (install the package fonts-dejavu-core)", path);
            return nullptr;
        }
        std::vector<char> chars((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::vector<std::byte> bytes(chars.size());
        std::transform(chars.begin(), chars.end(), bytes.begin(),
                       [](char c) { return static_cast<std::byte>(c); });
        try {
            return FromBytes(std::move(bytes), AssetDecoder::StemOf(path));
        } catch (const std::runtime_error& e) {
            Log::Error("default font {0} unreadable: {1}", path, e.what());
            return nullptr;
        }
    }();
    return font;
}

void Font::RegisterAssetKinds() {
    auto decode = [](std::vector<std::byte> bytes, AssetContext& context) -> AssetPtr {
        return FromBytes(std::move(bytes), context.path());
    };
    AssetDecoder::RegisterExtension(".ttf", decode);
    AssetDecoder::RegisterExtension(".otf", decode);
}

bool Font::HasCharacter(char32_t codePoint) const {
    // Index 0 is the font's missing glyph, which FreeType returns for an unmapped character.
    return FT_Get_Char_Index(face_->face, codePoint) != 0;
}

void Font::SetPixelSize(int pixelSize) {
    if (pixelSize == currentPixelSize_) return;
    // Accepted at load time for size 16, so a scalable face takes any size.
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize));
    currentPixelSize_ = pixelSize;
}

const Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize, FontStyle style) {
    // Clamping comes before the key is built, so all sizes above the maximum share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    uint64_t key = GlyphKey(codePoint, pixelSize, style);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    uint64_t resets = atlas_.resets();
    Glyph glyph = Rasterise(codePoint, pixelSize, style);
    // Starting over dropped the places of every glyph but this one.
    if (atlas_.resets() != resets) glyphs_.clear();
    // The reference points into the cache, so a later call that makes the atlas start over
    // invalidates it.
    return glyphs_.emplace(key, glyph).first->second;
}

Glyph Font::Rasterise(char32_t codePoint, int pixelSize, FontStyle style) {
    FT_Face f = face_->face;
    SetPixelSize(pixelSize);
    Glyph glyph;
    glyph.index = FT_Get_Char_Index(f, codePoint);
    // The matrix is in 16.16 fixed point, where 0x10000 is 1. The slant entry is 0.2 * 65536, cut
    // to 13107, so a point 10 units up moves 2 units right.
    FT_Matrix slant{0x10000, static_cast<FT_Fixed>(kItalicSlant * 0x10000), 0, 0x10000};
    FT_Set_Transform(f, IsItalic(style) ? &slant : nullptr, nullptr);
    FT_Error error = FT_Load_Glyph(f, glyph.index, FT_LOAD_NO_BITMAP);
    // Emboldening works on the outline, so it has to come between loading and rendering.
    if (!error && IsBold(style)) FT_GlyphSlot_Embolden(f->glyph);
    if (!error) error = FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL);
    // The transform stays set on the face, so it is cleared even after an error; otherwise later
    // loads would be slanted too.
    FT_Set_Transform(f, nullptr, nullptr);

    std::vector<uint8_t> coverage;
    if (!error) {
        const FT_Bitmap& bitmap = f->glyph->bitmap;
        glyph.advance = FromFixed(f->glyph->advance.x);
        glyph.left = static_cast<float>(f->glyph->bitmap_left);
        glyph.top = static_cast<float>(f->glyph->bitmap_top);
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
        for (int row = 0; row < glyph.height; ++row) {
            // A negative pitch means the rows are stored bottom first. With 10 rows, output row 0
            // then reads source row 9, so the coverage always runs from the top down. Rows are
            // copied one by one because the pitch may be wider than the glyph.
            int source = bitmap.pitch >= 0 ? row : glyph.height - 1 - row;
            const uint8_t* line =
                bitmap.buffer + static_cast<ptrdiff_t>(source) * std::abs(bitmap.pitch);
            std::copy(line, line + glyph.width,
                      coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
        }
    }
    // Only the missing glyph gets a box; a space has its own index and stays empty. Size 20 gives
    // a box 10 wide and 14 high with a margin of 2 on each side, so the advance is 14. The minimum
    // of 3 leaves a hollow pixel inside the border.
    if (glyph.index == 0 && glyph.width == 0) {
        glyph.width = std::max(3, pixelSize / 2);
        glyph.height = std::max(3, pixelSize * 7 / 10);
        glyph.left = std::max(1.0f, pixelSize / 10.0f);
        glyph.top = static_cast<float>(glyph.height);
        glyph.advance = static_cast<float>(glyph.width) + 2 * glyph.left;
        coverage = BoxCoverage(glyph.width, glyph.height);
    }
    if (glyph.width > 0 && glyph.height > 0 &&
        !atlas_.Add(glyph.width, glyph.height, coverage, glyph.place)) {
        // With no room in the atlas the glyph draws nothing but keeps its advance, so the text
        // after it does not shift.
        glyph.width = glyph.height = 0;
    }
    return glyph;
}

float Font::Kerning(uint32_t leftIndex, uint32_t rightIndex, int pixelSize) {
    if (!hasKerning_ || leftIndex == 0 || rightIndex == 0) return 0;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The size fills the lowest 12 bits, the right index starts at bit 12 and the left at bit 40.
    // The size must therefore stay below 4096, or different pairs could share a key.
    uint64_t key = (static_cast<uint64_t>(leftIndex) << 40) |
                   (static_cast<uint64_t>(rightIndex) << 12) | static_cast<uint64_t>(pixelSize);
    auto found = kerning_.find(key);
    if (found != kerning_.end()) return found->second;
    SetPixelSize(pixelSize);
    FT_Vector delta{0, 0};
    FT_Get_Kerning(face_->face, leftIndex, rightIndex, FT_KERNING_DEFAULT, &delta);
    return kerning_.emplace(key, FromFixed(delta.x)).first->second;
}

FontLineMetrics Font::LineMetrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto found = lineMetrics_.find(pixelSize);
    if (found != lineMetrics_.end()) return found->second;
    SetPixelSize(pixelSize);
    const FT_Size_Metrics& m = face_->face->size->metrics;
    FontLineMetrics metrics{FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
    return lineMetrics_.emplace(pixelSize, metrics).first->second;
}

void Font::GlyphUv(const Glyph& glyph, Vector2& uvMin, Vector2& uvMax) const {
    float w = static_cast<float>(atlas_.width());
    float h = static_cast<float>(atlas_.height());
    // Atlas rows count from the top while v counts from the bottom, so the glyph's lower edge
    // gives the smaller v. In a 256 by 256 atlas, a 32 by 16 glyph at (64, 32) spans u 0.25 to
    // 0.375 and v 0.8125 to 0.875.
    uvMin = {glyph.place.x / w, 1.0f - (glyph.place.y + glyph.height) / h};
    uvMax = {(glyph.place.x + glyph.width) / w, 1.0f - glyph.place.y / h};
}

int Font::AddAtlasRebuiltListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Font::RemoveAtlasRebuiltListener(int handle) {
    std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

void Font::NotifyAtlasRebuilt() {
    if (atlas_.generation() == notifiedGeneration_) return;
    // Recorded before the calls, so a listener that calls this method again does not start another
    // round unless the atlas has changed once more. Several changes between two calls lead to one
    // round.
    notifiedGeneration_ = atlas_.generation();
    // A listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& [handle, listener] : listeners)
        listener();
}

}  // namespace engine
