/*
 * Lets Lua cut sprites out of textures and read back how they were cut. Create is the way offered
 * here to build one, and every property has a getter only, so a different rectangle, pivot or
 * border means creating another sprite.
 */
#include <memory>
#include <optional>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineSprite(lua::State& s) {
    using engine::Rect;
    using engine::Sprite;
    using engine::Texture2D;
    using engine::Vector2;
    using engine::Vector4;
    lua::Class<Sprite>(s, "Engine.Sprite", "A region of a texture drawn as a 2D image.")
        .Base<engine::Asset>()
        .Static("Create",
                [](std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                   std::optional<float> pixelsPerUnit, std::optional<Vector4> border) {
                    // Arguments left out arrive as empty optionals and are filled in here: 100
                    // pixels per unit and no border. At 100, a rectangle 200 pixels wide covers 2
                    // world units.
                    return std::make_shared<Sprite>(std::move(texture), rect, pivot,
                                                    pixelsPerUnit.value_or(100.0f),
                                                    border.value_or(Vector4::zero()));
                },
                {"A sprite of a texture's rectangle; raises when the rectangle is not inside it.",
                 {"texture",
                  {"rect", "in pixels from the bottom-left corner"},
                  {"pivot", "0..1 of the rectangle"},
                  {"pixelsPerUnit", "100 when left out"},
                  {"border", "left, bottom, right, top in pixels; none when left out"}}})
        .Property(
            "texture", [](const Sprite& sp) { return sp.texture(); }, "The texture it is cut from.")
        .Property("rect", &Sprite::rect, "Its rectangle of the texture, in pixels.")
        .Property(
            "pivot",
            [](const Sprite& sp) {
                // Create takes the pivot as a fraction, but this property gives pixels. A pivot of
                // 0.5, 0.5 on a rectangle of 64 by 32 reads as 32, 16, so divide by the
                // rectangle's size before passing it to Create again.
                return Vector2(sp.pivot().x * sp.rect().width, sp.pivot().y * sp.rect().height);
            },
            "The pivot in pixels from the rectangle's bottom-left corner.")
        .Property("pixelsPerUnit", &Sprite::pixelsPerUnit, "Texture pixels per world unit.")
        .Property("border", &Sprite::border,
                  "Nine-slice border in pixels: x left, y bottom, z right, w top.");
}

}  // namespace host
