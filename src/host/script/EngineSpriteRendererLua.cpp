/*
 * Exposes the component that draws a sprite in the scene, built on the common Renderer base. The
 * sprite supplies the picture and pivot, colour and flips alter how it appears, and the draw mode
 * decides whether the size property is the script's to choose or follows the sprite.
 */
#include <memory>

#include "engine/asset/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineSpriteRenderer(lua::State& s) {
    using engine::SpriteRenderer;
    ComponentClass<SpriteRenderer, engine::Renderer>(
        s, "Engine.SpriteRenderer",
        "Draws a sprite in the plane of its object, pivot at its origin.")
        .Property(
            "sprite", [](const SpriteRenderer& r) { return r.sprite(); },
            [](SpriteRenderer& r, std::shared_ptr<engine::Sprite> sprite) {
                // The setter owns its copy of the shared pointer and moves it into the renderer,
                // avoiding a second reference count change.
                r.SetSprite(std::move(sprite));
            },
            "The sprite drawn; nil draws nothing.")
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor,
                  "The tint the sprite is multiplied by.")
        .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX,
                  "Mirrors the picture left to right about the pivot.")
        .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY,
                  "Mirrors the picture top to bottom about the pivot.")
        .Property(
            "drawMode", [](const SpriteRenderer& r) { return static_cast<int>(r.drawMode()); },
            [](SpriteRenderer& r, int mode) {
                // The 2 covers the modes 0 and 1. Choose Sliced when a script needs its own size,
                // since in Simple the size follows the sprite.
                r.SetDrawMode(detail::EnumFromScript<engine::SpriteDrawMode>(mode, 2, "drawMode"));
            },
            "0 Simple (the sprite's size) or 1 Sliced (nine slices stretched to size).")
        .Property("size", &SpriteRenderer::size, &SpriteRenderer::SetSize,
                  "The size Sliced mode draws at, in local units; follows the sprite in Simple.");
}

}  // namespace host
