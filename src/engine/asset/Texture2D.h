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
    // The sprite covering the whole texture; the same one while someone holds it.
    std::shared_ptr<Sprite> sprite();

  private:
    int width_;
    int height_;
    std::vector<std::byte> rgba_;
    Mutex spriteMutex_;
    std::weak_ptr<Sprite> sprite_ GUARDED_BY(spriteMutex_);
};

}  // namespace engine
