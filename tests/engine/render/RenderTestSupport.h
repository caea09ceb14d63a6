#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace render_test {

// One quad of a draw list, read from its corners in their order around the quad (bottom-left,
// top-left, top-right, bottom-right of an unrotated picture): its edges in x and y, and the
// texture coordinates at those edges.
struct Cell {
    float x0, x1, y0, y1;
    float u0, u1, v0, v1;
};

inline bool Near(float a, float b) {
    return std::abs(a - b) < 1e-4f;
}

inline bool operator==(const Cell& a, const Cell& b) {
    return Near(a.x0, b.x0) && Near(a.x1, b.x1) && Near(a.y0, b.y0) && Near(a.y1, b.y1) &&
           Near(a.u0, b.u0) && Near(a.u1, b.u1) && Near(a.v0, b.v0) && Near(a.v1, b.v1);
}

inline std::ostream& operator<<(std::ostream& out, const Cell& c) {
    return out << "x " << c.x0 << ".." << c.x1 << " y " << c.y0 << ".." << c.y1 << " u " << c.u0
               << ".." << c.u1 << " v " << c.v0 << ".." << c.v1;
}

// The quads of the list as cells; fails the test when a quad is not an upright rectangle whose
// corners come in that order.
inline std::vector<Cell> Cells(const engine::DrawList& list) {
    std::vector<Cell> cells;
    auto v = list.vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        Cell c{v[q].position.x, v[q + 2].position.x, v[q].position.y, v[q + 1].position.y,
               v[q].uv.x,       v[q + 2].uv.x,       v[q].uv.y,       v[q + 1].uv.y};
        EXPECT_TRUE(Near(v[q + 1].position.x, c.x0) && Near(v[q + 3].position.x, c.x1) &&
                    Near(v[q + 2].position.y, c.y1) && Near(v[q + 3].position.y, c.y0) &&
                    Near(v[q + 1].uv.x, c.u0) && Near(v[q + 3].uv.x, c.u1) &&
                    Near(v[q + 2].uv.y, c.v1) && Near(v[q + 3].uv.y, c.v0))
            << "quad " << q / 4 << " is not an upright rectangle in corner order";
        cells.push_back(c);
    }
    return cells;
}

// An engine with an orthographic camera at z = -10 looking along +z.
class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->transform()->SetPosition({0, 0, -10});
        camera_ = eye->AddComponent<engine::Camera>();
        camera_->orthographic = true;
    }

    // What `renderer` hands the camera.
    engine::DrawList Collected(const engine::Renderer& renderer) const {
        engine::DrawList list;
        renderer.Collect(list, *camera_);
        return list;
    }

    engine::Engine engine_;
    engine::Camera* camera_ = nullptr;
};

}  // namespace render_test
