/*
 * Turns a list of coloured rectangles into draw parts, so that a test can put known shapes on the
 * screen. Add appends to quads; Collect later builds four vertices and one draw item for each
 * entry, and bounds gives the box round them all. Both read the object's position at the time of
 * the call and ignore its rotation and scale, so moving the object moves the picture without
 * touching the list.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"

namespace render_test {

// A test-only renderer: axis-aligned quads in the xy plane at the object's position, each with
// its colour, optional material and texture; one part per quad. Its object's z gives the depth.
class QuadRenderer : public engine::Renderer {
  public:
    struct Quad {
        engine::Rect rect;  // world units, relative to the object
        engine::Color color = engine::Color::white();
        std::shared_ptr<engine::Material> material;  // none: the renderer's shared material
        std::shared_ptr<engine::Texture2D> texture;
    };

    std::vector<Quad> quads;

    // Returns the renderer itself so that calls can be chained, as in
    // Quads(name)->Add(...)->SetSortingOrder(1).
    QuadRenderer* Add(engine::Rect rect, engine::Color color,
                      std::shared_ptr<engine::Material> material = nullptr,
                      std::shared_ptr<engine::Texture2D> texture = nullptr) {
        quads.push_back({rect, color, std::move(material), std::move(texture)});
        return this;
    }

    void Collect(engine::DrawList& out, const engine::Camera&) const override {
        engine::Vector3 at = transform()->position();
        for (const Quad& q : quads) {
            engine::Vertex v[4];
            float x0 = at.x + q.rect.x, y0 = at.y + q.rect.y;
            float x1 = x0 + q.rect.width, y1 = y0 + q.rect.height;
            // Corners run bottom-left, top-left, top-right, bottom-right, with v = 0 at the bottom
            // edge; swapping the v values would turn textures upside down.
            const float corners[4][4] = {
                {x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1}, {x1, y0, 1, 0}};
            for (int i = 0; i < 4; ++i) {
                v[i].position = {corners[i][0], corners[i][1], at.z};
                v[i].uv = {corners[i][2], corners[i][3]};
                v[i].SetColor(q.color);
            }
            engine::DrawItem item;
            item.renderer = this;
            item.material = q.material ? q.material : sharedMaterial();
            item.texture = q.texture;
            item.sortingLayerValue = engine::SortingLayer::GetLayerValueFromID(sortingLayerID());
            item.sortingOrder = sortingOrder();
            item.center = {(x0 + x1) / 2, (y0 + y1) / 2, at.z};
            out.AddQuads(item, v);
        }
    }

    engine::Bounds bounds() const override {
        engine::Vector3 at = transform()->position();
        // Without quads the starting values below would survive and give an extent of -1e30, so an
        // empty list is a point at the object.
        if (quads.empty()) return {at, {}};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Quad& q : quads) {
            x0 = std::min(x0, q.rect.x);
            y0 = std::min(y0, q.rect.y);
            x1 = std::max(x1, q.rect.x + q.rect.width);
            y1 = std::max(y1, q.rect.y + q.rect.height);
        }
        // Centre and half size: x from -16 to 8 gives a centre of at.x - 4 and a half width of 12.
        return {{at.x + (x0 + x1) / 2, at.y + (y0 + y1) / 2, at.z},
                {(x1 - x0) / 2, (y1 - y0) / 2, 0}};
    }
};

}  // namespace render_test
