#pragma once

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

// How a texture's pixels are laid out: 8 bits a channel; each value is its bytes per pixel.
enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };

// A decoded image without a mip chain: its size and, when the image decoder is there, its pixels
// in its format, rows from the top. Made from PNG files (RGBA32); a load asking for a Sprite gets
// the sprite of the whole texture.
class Texture2D final : public Asset {
  public:
    Texture2D(int width, int height, std::vector<std::byte> pixels = {},
              TextureFormat format = TextureFormat::RGBA32);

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
    TextureFormat format() const { return format_; }
    // Empty when the pixels were not decoded.
    std::span<const std::byte> pixels() const { return pixels_; }
    // The sprite covering the whole texture; the same one while someone holds it.
    std::shared_ptr<Sprite> sprite();

  private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::byte> pixels_;
    Mutex spriteMutex_;
    std::weak_ptr<Sprite> sprite_ GUARDED_BY(spriteMutex_);
};

}  // namespace engine
