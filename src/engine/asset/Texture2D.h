#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Mutex.h"
#include "engine/math/Color.h"

namespace engine {

class Sprite;

// What a texture's pixels hold. The pixels are kept as RGBA either way; an RGB texture reads
// its alpha as 1 and encodes without it.
enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };
// How the GPU samples between pixels.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
// What the GPU samples outside 0..1, and what GetPixel reads outside the texture.
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

// An image: its size and its pixels as RGBA, 8 bits a channel, rows from the top. Made from PNG
// files; a load asking for a Sprite gets the sprite of the whole texture.
//
// Pixel coordinates and texture coordinates start at the bottom-left corner: pixel (0, 0) is the
// first pixel of the last row, and texture coordinate (0, 0) is that corner of the image, (1, 1)
// the top-right one. The GPU copy is made on first use and made again after Apply.
class Texture2D final : public Asset {
  public:
    // The largest side a texture may have.
    static constexpr int kMaxSize = 16384;

    // Empty `rgba` gives transparent black pixels (opaque black for RGB24). Throws
    // std::invalid_argument for a side that is not 1..kMaxSize or pixels of another size.
    Texture2D(int width, int height, std::vector<std::byte> rgba = {},
              TextureFormat format = TextureFormat::RGBA32);

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    std::shared_ptr<Asset> As(const AssetType& type) override;

    // Reads the size from the PNG header and decodes the pixels with SDL2_image; the texture
    // clamps (a made one repeats) and filters bilinearly. Throws
    // std::runtime_error for data that is not a PNG image or does not decode.
    static std::shared_ptr<Texture2D> FromPng(std::span<const std::byte> png);
    // The size in a PNG header, or false when `png` does not start like a PNG image.
    static bool ReadPngSize(std::span<const std::byte> png, int& width, int& height);

    // The pixels as a PNG file (RGB for an RGB24 texture); throws std::runtime_error when the
    // encoder fails.
    std::vector<std::byte> EncodeToPNG() const;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    std::span<const std::byte> pixels() const { return rgba_; }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    // A pixel; coordinates outside the texture are wrapped or clamped by the wrap mode.
    Color GetPixel(int x, int y) const;
    // Every pixel, rows from the bottom, each row from the left.
    std::vector<Color> GetPixels() const;
    // Coordinates outside the texture change nothing. Seen by the GPU after Apply.
    void SetPixel(int x, int y, const Color& color);
    // `colors` as GetPixels gives them; throws std::invalid_argument when their number is not
    // width x height.
    void SetPixels(std::span<const Color> colors);
    // Hands the changed pixels to the GPU: its copy is made again before the next draw.
    void Apply() { ++revision_; }
    // Goes up with every Apply; the GPU copy is current while it holds the revision it was made
    // from.
    uint64_t revision() const { return revision_; }

    // The sprite covering the whole texture; the same one while someone holds it.
    std::shared_ptr<Sprite> sprite();

  private:
    size_t Offset(int x, int y) const;

    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::byte> rgba_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    uint64_t revision_ = 0;
    Mutex spriteMutex_;
    std::weak_ptr<Sprite> sprite_ GUARDED_BY(spriteMutex_);
};

}  // namespace engine
