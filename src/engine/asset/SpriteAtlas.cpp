/*
 * Reads named sprites that share one texture from JSON and answers requests for them. FromDocument
 * gets the texture first, since each sprite's rectangle is checked against it, then builds the
 * sprites in document order. That order counts later: a plain request for a sprite gives the first
 * one, while Part finds a sprite by name and passes the request on to it.
 */
#include "engine/asset/SpriteAtlas.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/asset/DocumentFields.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"

namespace engine {

namespace {

std::shared_ptr<Sprite> ReadSprite(const nlohmann::json& entry,
                                   const std::shared_ptr<Texture2D>& texture) {
    if (!entry.is_object()) throw std::runtime_error("a sprite is not a JSON object");
    std::string name = DocumentField<std::string>(entry, "name", "");
    // Checked before the try block, whose error message uses the name to tell which sprite failed.
    if (name.empty()) throw std::runtime_error("a sprite needs a \"name\"");
    try {
        std::optional<Rect> rect = OptionalField(entry, "rect", RectValue);
        // The rectangle has no fallback, unlike the pivot, the pixels per unit and the border
        // below.
        if (!rect) throw std::runtime_error("no \"rect\"");
        auto sprite = std::make_shared<Sprite>(
            texture, *rect,
            OptionalField(entry, "pivot", Vector2Value).value_or(Vector2(0.5f, 0.5f)),
            DocumentField(entry, "pixelsPerUnit", 100.0f),
            OptionalField(entry, "border", Vector4Value).value_or(Vector4::zero()));
        sprite->SetName(name);
        return sprite;
    } catch (const std::exception& error) {
        // Turns the constructor's std::invalid_argument into std::runtime_error too, for example:
        // sprite 'coin': no "rect".
        throw std::runtime_error("sprite '" + name + "': " + error.what());
    }
}

}  // namespace

const AssetType& SpriteAtlas::StaticType() {
    static const AssetType type{"SpriteAtlas", "Engine.SpriteAtlas", &Asset::StaticType()};
    return type;
}

std::shared_ptr<Asset> SpriteAtlas::As(const AssetType& type) {
    // Types are compared by address, which works because each StaticType returns one static
    // object.
    if (&type == &Sprite::StaticType()) return sprites_.empty() ? nullptr : sprites_.front();
    if (&type == &Texture2D::StaticType()) return texture_;
    return Asset::As(type);
}

std::shared_ptr<Asset> SpriteAtlas::Part(std::string_view name, const AssetType& type) {
    std::shared_ptr<Sprite> sprite = GetSprite(name);
    return sprite ? sprite->As(type) : nullptr;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromDocument(const nlohmann::json& document,
                                                       AssetContext& context) {
    auto texture = context.ReferenceField<Texture2D>(document, "texture");
    if (!texture) throw std::runtime_error("the atlas has no texture");
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::set<std::string, std::less<>> names;
    for (const auto& entry : DocumentList(document, "sprites")) {
        sprites.push_back(ReadSprite(entry, texture));
        // A repeated name is refused because GetSprite stops at the first match, so the later
        // sprite could not be reached by name.
        if (!names.insert(sprites.back()->name()).second)
            throw std::runtime_error("two sprites are named '" + sprites.back()->name() + "'");
    }
    return std::make_shared<SpriteAtlas>(std::move(texture), std::move(sprites));
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : sprites_) {
        if (sprite->name() == name) return sprite;
    }
    return nullptr;
}

}  // namespace engine
