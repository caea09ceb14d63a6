#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetContext.h"

namespace engine {

class Sprite;
class Texture2D;

// Named sprites cut from one texture, declared by a JSON document. A load asking for a Sprite
// gets the first one, a load asking for a Texture2D the texture; a reference picks one by name
// ("ui/icons.asset#coin").
class SpriteAtlas final : public Asset {
  public:
    SpriteAtlas(std::shared_ptr<Texture2D> texture, std::vector<std::shared_ptr<Sprite>> sprites)
        : texture_(std::move(texture)), sprites_(std::move(sprites)) {}

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    std::shared_ptr<Asset> As(const AssetType& type) override;
    std::shared_ptr<Asset> Part(std::string_view name, const AssetType& type) override;

    // {"type": "SpriteAtlas", "texture": path, "sprites": [{"name", "rect", "pivot",
    // "pixelsPerUnit", "border"}]}. Throws std::runtime_error for a missing texture, a sprite
    // without a name or with the name of another, or a rectangle that is not inside the
    // texture (naming the sprite and the texture).
    static std::shared_ptr<SpriteAtlas> FromDocument(const nlohmann::json& document,
                                                     AssetContext& context);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
    // None when no sprite has that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

  private:
    std::shared_ptr<Texture2D> texture_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
