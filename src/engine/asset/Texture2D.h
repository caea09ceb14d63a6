#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Mutex.h"

namespace engine {

class Sprite;

// How texels are sampled between texel centres: nearest, linear, or linear across mipmaps too.
enum class FilterMode : int32_t { Point, Bilinear, Trilinear };
// What texture coordinates outside 0..1 read.
enum class TextureWrapMode : int32_t { Repeat, Clamp, Mirror };

// A decoded image: its size and, when the image decoder is there, its pixels as RGBA, 8 bits a
// channel, rows from the top. Made from PNG files; a load asking for a Sprite gets the sprite of
// the whole texture.
class Texture2D final : public Asset {
  public:
    Texture2D(int width, int height, std::vector<std::byte> rgba = {});

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    std::shared_ptr<Asset> As(const AssetType& type) override;

    // Reads the size from the PNG header and decodes the pixels with SDL2_image. Throws
    // std::runtime_error for data that is not a PNG image or does not decode.
    static std::shared_ptr<Texture2D> FromPng(std::span<const std::byte> png);
    // The size in a PNG header, or false when `png` does not start like a PNG image.
    static bool ReadPngSize(std::span<const std::byte> png, int& width, int& height);

    // The pixels as a PNG file; throws std::runtime_error when there are no pixels or the
    // encoder fails.
    std::vector<std::byte> EncodeToPNG() const;

    int width() const { return width_; }
    int height() const { return height_; }
    // Empty when the pixels were not decoded.
    std::span<const std::byte> pixels() const { return rgba_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode);
    // Counts changes the GPU copy must follow (sampling modes; pixels once they can change):
    // the render system uploads a texture on first use and again when this has moved.
    uint32_t revision() const { return revision_; }

    // The sprite covering the whole texture; the same one while someone holds it.
    std::shared_ptr<Sprite> sprite();

  private:
    int width_;
    int height_;
    std::vector<std::byte> rgba_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
    std::atomic<uint32_t> revision_{0};
    Mutex spriteMutex_;
    std::weak_ptr<Sprite> sprite_ GUARDED_BY(spriteMutex_);
};

}  // namespace engine
