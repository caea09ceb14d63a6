/*
 * Stores a texture region with its drawing measures; the sprite shares ownership of the texture,
 * which therefore lives at least as long.
 */
#include "engine/asset/Sprite.h"

#include "engine/asset/Texture2D.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

const AssetType& Sprite::StaticType() {
    static const AssetType type{"Sprite", "Engine.Sprite", &Asset::StaticType()};
    return type;
}

}  // namespace engine
