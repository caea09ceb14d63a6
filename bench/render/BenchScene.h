#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace bench_render {

// One sprite-sized quad of an atlas cell: what a sprite renderer hands the render phase.
class AtlasQuad : public engine::Renderer {
  public:
    engine::Vertex corners[4];
    std::shared_ptr<engine::Texture2D> atlas;

    void Collect(engine::DrawList& out, const engine::Camera&) const override {
        engine::DrawItem item;
        item.renderer = this;
        item.texture = atlas;
        item.center = corners[0].position;
        out.AddQuads(item, corners);
    }
    engine::Bounds bounds() const override {
        engine::Vector3 low = corners[0].position, high = corners[2].position;
        return {(low + high) * 0.5f, (high - low) * 0.5f};
    }
};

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

// `count` 16 x 16 quads at fixed random places of the screen, each a cell of a 256 x 256 atlas
// of 16 x 16 cells.
inline std::vector<std::array<engine::Vertex, 4>> AtlasQuads(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-630, 614), y(-350, 334);
    std::uniform_int_distribution<int> cell(0, 255);
    std::vector<std::array<engine::Vertex, 4>> quads(static_cast<size_t>(count));
    for (auto& q : quads) {
        float x0 = x(random), y0 = y(random);
        int c = cell(random);
        float u0 = static_cast<float>(c % 16) / 16, v0 = static_cast<float>(c / 16) / 16;
        const float k[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (size_t i = 0; i < 4; ++i) {
            q[i].position = {x0 + 16 * k[i][0], y0 + 16 * k[i][1], 0};
            q[i].uv = {u0 + k[i][0] / 16, v0 + k[i][1] / 16};
        }
    }
    return quads;
}

inline std::shared_ptr<engine::Texture2D> Atlas() {
    std::vector<std::byte> pixels(256 * 256 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::byte>(i % 4 == 3 ? 255 : (i * 37) % 251);
    return std::make_shared<engine::Texture2D>(256, 256, std::move(pixels));
}

}  // namespace bench_render
