/*
 * Checks the quads a particle renderer builds, down to corner positions, colours and draw counts,
 * without drawing anything. OneParticle sets up an engine, a camera and a system that emits a
 * single particle; a test adjusts it, calls Simulate to emit and age the particle, then reads the
 * vertices through Quads. Settings of the system must be changed before Simulate, since emission
 * uses them, while the camera, the object's transform and the renderer's settings are read when
 * the quads are built. The last test goes through Collect instead and looks at the draw item.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SortingLayer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemRenderer;
using engine::Vector3;
using engine::Vertex;

// One particle of size 2 at rest at the object's origin, a second into its life of two.
struct OneParticle {
    // The engine is declared first because members are initialised in order and the objects below
    // need it; it is also destroyed last.
    engine::Engine engine;
    engine::Camera* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    GameObject* object = GameObject::Create("fx");
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;

    explicit OneParticle(float rotation = 0.0f) {
        engine::ParticleSystemModules m;
        // Without a shape the particle starts exactly at the object's position, and with no speed
        // it stays there.
        m.shape.enabled = false;
        m.main.startSpeed = 0.0f;
        m.main.startSize = 2.0f;
        m.main.startLifetime = 2.0f;
        m.main.startRotation = rotation;
        m.emission.rateOverTime = 0.0f;
        m.emission.bursts = {{0.0f, 1.0f}};
        // Around this point a quad of size 2 spans x from 0 to 2 and y from 1 to 3, at z = 3.
        object->transform()->SetPosition({1.0f, 2.0f, 3.0f});
        system = object->AddComponent<ParticleSystem>(m);
        renderer = object->AddComponent<ParticleSystemRenderer>();
    }
    std::vector<Vertex> Quads() {
        std::vector<Vertex> quads;
        renderer->BuildQuads(*system, *camera, quads);
        return quads;
    }
};

// Corners are compared in order, so a change of winding fails too. A wrong count ends this helper
// before v[i] can run past the end, but the calling test goes on.
void ExpectCorners(const std::vector<Vertex>& v, std::initializer_list<Vector3> corners,
                   const char* what) {
    ASSERT_EQ(v.size(), corners.size()) << what;
    size_t i = 0;
    for (const Vector3& c : corners) {
        EXPECT_NEAR(v[i].position.x, c.x, 1e-4f) << what << " corner " << i;
        EXPECT_NEAR(v[i].position.y, c.y, 1e-4f) << what << " corner " << i;
        EXPECT_NEAR(v[i].position.z, c.z, 1e-4f) << what << " corner " << i;
        ++i;
    }
}

TEST(ParticleSystemRenderer, BillboardsFaceTheCameraAndTurnClockwise) {
    OneParticle plain;
    plain.system->Simulate(0.1f);
    // The order is bottom left, bottom right, top right, top left, so vertex 2 carries the
    // texture's (1, 1) corner.
    ExpectCorners(plain.Quads(), {{0, 1, 3}, {2, 1, 3}, {2, 3, 3}, {0, 3, 3}}, "facing");
    EXPECT_EQ(plain.Quads()[2].uv.x, 1.0f);
    EXPECT_EQ(plain.Quads()[2].uv.y, 1.0f);

    // A camera turned half round sees the quad's right on its own right: -x.
    plain.camera->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    ExpectCorners(plain.Quads(), {{2, 1, 3}, {0, 1, 3}, {0, 3, 3}, {2, 3, 3}}, "turned camera");
}

TEST(ParticleSystemRenderer, RotatedBillboard) {
    OneParticle turned(90.0f);
    turned.system->Simulate(0.1f);
    // Turned a quarter clockwise, the first corner moves from bottom left to top left.
    ExpectCorners(turned.Quads(), {{0, 3, 3}, {0, 1, 3}, {2, 1, 3}, {2, 3, 3}}, "90 degrees");
}

TEST(ParticleSystemRenderer, StretchedQuadsTrailTheirVelocity) {
    OneParticle fast;
    fast.system->main.startSpeed = 4.0f;
    fast.system->shape.enabled = false;  // flies along +z, which the camera looks down
    fast.object->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});  // +z of the object is +x
    fast.system->Simulate(0.0f);
    // This step fires the burst but does not yet move the new particle, so the head is still at x
    // = 1 although the speed is 4.
    fast.system->Simulate(1.0f / 60.0f);
    fast.renderer->renderMode = ParticleSystemRenderer::RenderMode::Stretch;
    fast.renderer->lengthScale = 1.0f;
    fast.renderer->velocityScale = 0.5f;
    // Head at the particle, tail 2 (size) + 4 x 0.5 (speed) behind it; 2 wide.
    ExpectCorners(fast.Quads(), {{-3, 1, 3}, {-3, 3, 3}, {1, 3, 3}, {1, 1, 3}}, "stretched");
}

TEST(ParticleSystemRenderer, ColourAndSizeOverLifetime) {
    OneParticle fading;
    fading.system->main.startColor = Color::red();
    fading.system->colorOverLifetime.enabled = true;
    fading.system->colorOverLifetime.color =
        engine::MinMaxGradient::Over({{0.0f, Color::white()}, {1.0f, Color::clear()}});
    fading.system->sizeOverLifetime.enabled = true;
    fading.system->sizeOverLifetime.size = engine::MinMaxCurve::Over({{0.0f, 1.0f}, {1.0f, 0.0f}});
    // The first step of 1/60 s emits the particle without ageing it; the remaining second brings
    // it to age 1 of 2, half its life.
    fading.system->Simulate(1.0f + 1.0f / 60.0f);
    float life = fading.system->particles().age[0] / 2.0f;
    ASSERT_NEAR(life, 0.5f, 1e-4f);
    std::vector<Vertex> v = fading.Quads();
    // Half of red's 255 is 127.5, which rounds to 128. The start colour is multiplied by the
    // gradient, so green stays 0.
    EXPECT_EQ(v[0].r, 128);
    EXPECT_EQ(v[0].g, 0);
    EXPECT_EQ(v[0].a, 128);
    // Size 2 times the curve's 0.5 is 1, hence half a unit to each side of (1, 2).
    ExpectCorners(v, {{0.5f, 1.5f, 3}, {1.5f, 1.5f, 3}, {1.5f, 2.5f, 3}, {0.5f, 2.5f, 3}},
                  "half size");
}

TEST(ParticleSystemRenderer, LocalParticlesFollowTheObjectAndBoundsHoldThem) {
    for (auto space :
         {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        OneParticle p;
        p.system->main.simulationSpace = space;
        p.system->Simulate(0.1f);
        // The object moves 10 along x after the simulation, with no step in between. Local
        // particles are placed by the current transform and appear at 11; world particles stay at
        // 1.
        p.object->transform()->SetPosition({11.0f, 2.0f, 3.0f});
        bool local = space == ParticleSystem::SimulationSpace::Local;
        float x = local ? 11.0f : 1.0f;
        ExpectCorners(p.Quads(), {{x - 1, 1, 3}, {x + 1, 1, 3}, {x + 1, 3, 3}, {x - 1, 3, 3}},
                      local ? "local" : "world");
        engine::Bounds b = p.renderer->bounds();
        EXPECT_NEAR(b.center.x, x, 1e-4f);
        EXPECT_GE(b.extents.y, 1.0f) << "at least half the particle";
    }
}

TEST(ParticleSystemRenderer, CollectHandsOnePartWithItsSorting) {
    engine::Settings::Set("render.sortingLayers", "Back, Default, Front");
    engine::SortingLayer::Reload();
    OneParticle p;
    p.system->emission.bursts = {{0.0f, 3.0f}};
    p.system->Simulate(0.1f);
    p.renderer->SetSortingLayerName("Front");
    p.renderer->SetSortingOrder(15);
    engine::DrawList list;
    p.renderer->Collect(list, *p.camera);
    ASSERT_EQ(list.items().size(), 1u);
    const engine::DrawItem& item = list.items()[0];
    EXPECT_EQ(item.renderer, p.renderer);
    // The value is the layer's place in the list set above, counted from 0.
    EXPECT_EQ(item.sortingLayerValue, 2);
    EXPECT_EQ(item.sortingOrder, 15);
    // Three particles share one item: 4 vertices and 6 indices each give 12 and 18.
    EXPECT_EQ(item.vertexCount, 12u);
    EXPECT_EQ(item.indexCount, 18u);

    p.system->Clear();
    // The list is emptied as well, or the item from the first Collect would still be in it.
    list.Clear();
    p.renderer->Collect(list, *p.camera);
    EXPECT_TRUE(list.items().empty()) << "nothing to draw, no part";
    engine::Settings::Clear();
    engine::SortingLayer::Reload();
}

}  // namespace
