#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Vertex.h"

namespace bench_render {

// A headless 1280 x 720 engine with a render system and an orthographic camera a pixel a unit,
// or an exit with a message when no context can be made.
struct Stage {
    engine::Engine engine;
    std::unique_ptr<engine::GlContext> context;
    std::unique_ptr<engine::RenderSystem> render;

    Stage() {
        engine::Screen::SetSize(1280, 720);
        std::string why;
        context = engine::GlContext::CreateHeadless(why);
        if (!context) {
            std::fprintf(stderr, "no OpenGL ES 3 context: %s\n", why.c_str());
            std::exit(1);
        }
        render = std::make_unique<engine::RenderSystem>(engine);
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->transform()->SetPosition({0, 0, -10});
        auto* c = camera->AddComponent<engine::Camera>();
        c->orthographic = true;
        c->orthographicSize = 360;
    }
};

inline std::shared_ptr<engine::Texture2D> Atlas() {
    std::vector<std::byte> pixels(256 * 256 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::byte>(i % 4 == 3 ? 255 : (i * 37) % 251);
    return std::make_shared<engine::Texture2D>(256, 256, std::move(pixels));
}

// The atlas cut into its 256 cells of 16 x 16 pixels, a pixel a unit, pivot bottom-left.
inline std::vector<std::shared_ptr<engine::Sprite>> AtlasSprites(
    const std::shared_ptr<engine::Texture2D>& atlas) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int c = 0; c < 256; ++c) {
        engine::Rect cell{static_cast<float>(c % 16 * 16), static_cast<float>(c / 16 * 16), 16, 16};
        sprites.push_back(std::make_shared<engine::Sprite>(atlas, cell, engine::Vector2{0, 0}, 1));
    }
    return sprites;
}

// Where one sprite goes: the lower-left corner of its quad on screen, and its atlas cell.
struct Placement {
    float x, y;
    size_t cell;
};

// `count` placements at fixed random places of the screen.
inline std::vector<Placement> Placements(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-630, 614), y(-350, 334);
    std::uniform_int_distribution<size_t> cell(0, 255);
    std::vector<Placement> placements(static_cast<size_t>(count));
    for (auto& p : placements) {
        p.x = x(random);
        p.y = y(random);
        p.cell = cell(random);
    }
    return placements;
}

// A sprite renderer of its cell on a scene object of its own for every placement.
inline void PlaceSprites(const std::vector<Placement>& placements,
                         const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    for (const Placement& p : placements) {
        auto* object = engine::GameObject::Create("sprite");
        object->transform()->SetPosition({p.x, p.y, 0});
        object->AddComponent<engine::SpriteRenderer>()->SetSprite(sprites[p.cell]);
    }
}

// The quads those sprite renderers draw, corners in the same order around each quad.
inline std::vector<std::array<engine::Vertex, 4>> Quads(
    const std::vector<Placement>& placements,
    const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    std::vector<std::array<engine::Vertex, 4>> quads(placements.size());
    const float k[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (size_t q = 0; q < quads.size(); ++q) {
        const Placement& p = placements[q];
        engine::Rect uv = sprites[p.cell]->uvRect();
        for (size_t i = 0; i < 4; ++i) {
            quads[q][i].position = {p.x + 16 * k[i][0], p.y + 16 * k[i][1], 0};
            quads[q][i].uv = {uv.x + uv.width * k[i][0], uv.y + uv.height * k[i][1]};
        }
    }
    return quads;
}

}  // namespace bench_render
