#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/math/Vector2.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

class Texture2D;

// A rasterised glyph of one code point at one pixel size and style. Distances are pixels at that
// size, y up from the baseline.
struct Glyph {
    uint32_t index = 0;  // the font's glyph index; 0 is its missing-glyph box
    float advance = 0;   // pen movement to the next character
    float left = 0;      // pen to the bitmap's left edge
    float top = 0;       // baseline to the bitmap's top edge
    int width = 0;       // bitmap size; 0 for glyphs with no pixels (a space)
    int height = 0;
    GlyphAtlas::Place place;  // where the bitmap sits in the atlas
};

// Vertical measures of the font at a pixel size, y up from the baseline.
struct FontLineMetrics {
    float ascender = 0;
    float descender = 0;   // below the baseline: negative
    float lineHeight = 0;  // baseline to baseline
};

// A TrueType or OpenType font (".ttf", ".otf"), read with FreeType. Glyphs are rasterised on
// first use per (pixel size, style) into one growing atlas texture per font; bold and italic
// are synthesised (emboldened outlines, an oblique slant). Decoding may run on a worker thread;
// glyph requests and the atlas are main-thread only.
class Font final : public Asset {
  public:
    // Larger sizes are rasterised at this one (labels scale the quads up), so one glyph can
    // never outgrow the atlas.
    static constexpr int kMaxPixelSize = 512;
    static constexpr std::string_view kDefaultPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }

    // Throws std::runtime_error naming `name` and FreeType's reason when the bytes are not a
    // scalable font.
    static std::shared_ptr<Font> FromBytes(std::vector<std::byte> bytes, std::string_view name);
    // DejaVu Sans from the system's font folder, loaded once. None, with one error naming the
    // path, when the file is missing or unreadable.
    static std::shared_ptr<Font> Default();
    // The ".ttf" and ".otf" asset kinds; registering again changes nothing.
    static void RegisterAssetKinds();

    const std::string& familyName() const { return familyName_; }
    bool HasCharacter(char32_t codePoint) const;

    // The glyph of `codePoint`, the missing-glyph box when the font lacks it. The reference
    // stays valid until the next request. `pixelSize` is clamped to 1..kMaxPixelSize.
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize, FontStyle style);
    // Extra pen movement between two glyph indices (usually negative or 0).
    float Kerning(uint32_t leftIndex, uint32_t rightIndex, int pixelSize);
    FontLineMetrics LineMetrics(int pixelSize);

    // Texture coordinates of a glyph's bitmap (bottom-left and top-right) in the current page.
    void GlyphUv(const Glyph& glyph, Vector2& uvMin, Vector2& uvMax) const;
    // The atlas page; graphics draw with it.
    const std::shared_ptr<Texture2D>& texture() { return atlas_.texture(); }
    // Goes up when texture coordinates handed out before became stale (the page grew or
    // started over): meshes built before must be built again.
    uint64_t atlasGeneration() const { return atlas_.generation(); }

    using Listener = std::function<void()>;
    // Called after the page grew or started over. Returns a handle for RemoveListener.
    int AddAtlasRebuiltListener(Listener listener);
    void RemoveAtlasRebuiltListener(int handle);
    // Calls the listeners when the generation moved since the last call; layouts call it after
    // they are done with the font.
    void NotifyAtlasRebuilt();

  private:
    struct Face;
    Font(std::unique_ptr<Face> face, std::vector<std::byte> bytes);

    void SetPixelSize(int pixelSize);
    Glyph Rasterise(char32_t codePoint, int pixelSize, FontStyle style);

    std::vector<std::byte> bytes_;  // FreeType reads the face from these for its whole life
    std::unique_ptr<Face> face_;
    std::string familyName_;
    int currentPixelSize_ = 0;
    bool hasKerning_ = false;
    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
    std::unordered_map<int, FontLineMetrics> lineMetrics_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    uint64_t notifiedGeneration_ = 0;
};

}  // namespace engine
