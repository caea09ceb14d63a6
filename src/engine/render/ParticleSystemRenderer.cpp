/*
 * Turns the live particles of the ParticleSystem on the same object into quads that face the
 * camera or stretch along the velocity. Collect has BuildQuads fill the scratch buffer quads_
 * afresh for the given camera, then passes it to the draw list as one item carrying the centre of
 * bounds(). BuildQuads works out the camera's axes once, then places, sizes and colours each
 * particle. Both it and bounds() bring local-space particles into the world through the object's
 * matrix, but neither scales a particle's size by that matrix.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// What every quad of one build shares.
struct QuadFrame {
    Matrix4x4 toWorld;
    bool local = false;
    Vector3 right, up, forward;
};

// The factor is clamped to 0..1, so the result stays within 0..255 and cannot spill into a
// neighbouring channel when Tinted joins the four: 200 by 0.5 gives 100, 200 by 3 stays 200.
uint32_t Scaled(uint32_t packed, int shift, float by) {
    auto channel = static_cast<float>((packed >> shift) & 0xffu);
    return static_cast<uint32_t>(std::lround(channel * std::clamp(by, 0.0f, 1.0f)));
}

void SetCorners(Vertex* v, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    v[0].position = a, v[0].uv = {0.0f, 0.0f};
    v[1].position = b, v[1].uv = {1.0f, 0.0f};
    v[2].position = c, v[2].uv = {1.0f, 1.0f};
    v[3].position = d, v[3].uv = {0.0f, 1.0f};
}

// Red sits in the lowest byte and alpha in the highest, the same layout Tinted reads and writes.
void SetColor(Vertex* v, uint32_t packed) {
    for (int i = 0; i < 4; ++i) {
        v[i].r = packed & 0xffu;
        v[i].g = (packed >> 8) & 0xffu;
        v[i].b = (packed >> 16) & 0xffu;
        v[i].a = packed >> 24;
    }
}

uint32_t Tinted(uint32_t packed, const Color& tint) {
    return Scaled(packed, 0, tint.r) | Scaled(packed, 8, tint.g) << 8 |
           Scaled(packed, 16, tint.b) << 16 | Scaled(packed, 24, tint.a) << 24;
}

void Billboard(Vertex* v, const Vector3& center, float half, float degrees, const QuadFrame& f) {
    float cs = 1.0f, sn = 0.0f;
    if (degrees != 0.0f) {
        cs = std::cos(degrees * kDegToRad);
        sn = std::sin(degrees * kDegToRad);
    }
    // Turns the camera's axes clockwise on screen: at 90 degrees x points along -up and y along
    // right.
    Vector3 x = (f.right * cs - f.up * sn) * half;
    Vector3 y = (f.right * sn + f.up * cs) * half;
    SetCorners(v, center - x - y, center + x - y, center + x + y, center - x + y);
}

void Stretched(Vertex* v, const Vector3& head, const Vector3& velocity, float size,
               const ParticleSystemRenderer& r, const QuadFrame& f) {
    Vector3 along = Vector3::ProjectOnPlane(velocity, f.forward).normalized();
    // A particle at rest, or moving straight along the view direction, has no direction on screen;
    // the camera's up stands in so the quad keeps its shape.
    if (along == Vector3::zero()) along = f.up;
    Vector3 side = Vector3::Cross(f.forward, along).normalized() * (size * 0.5f);
    // The full speed counts, not only the part seen on screen. Size 0.5, lengthScale 2,
    // velocityScale 0.1 and speed 10 give a length of 1 + 1 = 2.
    Vector3 tail = head - along * (size * r.lengthScale + velocity.magnitude() * r.velocityScale);
    SetCorners(v, tail - side, tail + side, head + side, head - side);
}

}  // namespace

void ParticleSystemRenderer::Collect(DrawList& out, const Camera& camera) const {
    const auto* system = GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return;
    BuildQuads(*system, camera, quads_);
    DrawItem item;
    item.renderer = this;
    item.material = sharedMaterial();
    item.sortingLayerValue = SortingLayer::GetLayerValueFromID(sortingLayerID());
    item.sortingOrder = sortingOrder();
    item.center = bounds().center;
    out.AddQuads(std::move(item), quads_);
}

Bounds ParticleSystemRenderer::bounds() const {
    const auto* system = GetComponent<ParticleSystem>();
    // Without a system or particles the box shrinks to a point at the object's position.
    if (!system || system->particleCount() == 0) return {transform()->position(), {}};
    Bounds box = system->particleBounds();
    if (system->main.simulationSpace == ParticleSystem::SimulationSpace::Local) {
        Matrix4x4 toWorld = transform()->localToWorldMatrix();
        // min() is corner 0, so the loop covers the other seven. All eight are needed, as a
        // rotation can make any of them the outermost.
        Vector3 lo = toWorld.MultiplyPoint3x4(box.min()), hi = lo;
        for (int corner = 1; corner < 8; ++corner) {
            Vector3 e{corner & 1 ? box.extents.x : -box.extents.x,
                      corner & 2 ? box.extents.y : -box.extents.y,
                      corner & 4 ? box.extents.z : -box.extents.z};
            Vector3 p = toWorld.MultiplyPoint3x4(box.center + e);
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        box = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    // Multiplies the two curves' maxima, which need not occur at the same moment, so the box may
    // be larger than the particles drawn.
    float size = system->main.startSize.Max();
    if (system->sizeOverLifetime.enabled) size *= system->sizeOverLifetime.size.Max();
    // A turned billboard reaches out to half its diagonal.
    float reach = size * (renderMode == RenderMode::Stretch ? std::max(lengthScale, 0.5f)
                                                            : std::numbers::sqrt2_v<float> * 0.5f);
    box.extents += Vector3(reach, reach, reach);
    return box;
}

void ParticleSystemRenderer::BuildQuads(const ParticleSystem& system, const Camera& camera,
                                        std::vector<Vertex>& out) const {
    const ParticleBuffer& p = system.particles();
    QuadFrame f;
    f.local = system.main.simulationSpace == ParticleSystem::SimulationSpace::Local;
    f.toWorld = f.local ? system.transform()->localToWorldMatrix() : Matrix4x4::identity();
    Quaternion view = camera.transform()->rotation();
    f.right = view * Vector3::right();
    f.up = view * Vector3::up();
    f.forward = view * Vector3::forward();
    const auto& colorOverLife = system.colorOverLifetime;
    const auto& sizeOverLife = system.sizeOverLifetime;
    bool stretch = renderMode == RenderMode::Stretch;
    out.resize(p.size() * 4);
    for (size_t i = 0; i < p.size(); ++i) {
        // Held at 1 so that a particle older than its lifetime reads the end of the curves.
        float life = std::min(p.age[i] / p.lifetime[i], 1.0f);
        float size = p.startSize[i];
        if (sizeOverLife.enabled) size *= sizeOverLife.size.Evaluate(life, p.random[i]);
        Vector3 center{p.x[i], p.y[i], p.z[i]};
        if (f.local) center = f.toWorld.MultiplyPoint3x4(center);
        Vertex* quad = &out[i * 4];
        if (stretch) {
            Vector3 velocity{p.vx[i], p.vy[i], p.vz[i]};
            // A velocity is a direction, so the object's position must not be added as it is for
            // the centre.
            if (f.local) velocity = f.toWorld.MultiplyVector(velocity);
            Stretched(quad, center, velocity, size, *this, f);
        } else {
            Billboard(quad, center, size * 0.5f, p.rotation[i], f);
        }
        uint32_t color = p.color[i];
        if (colorOverLife.enabled)
            color = Tinted(color, colorOverLife.color.Evaluate(life, p.random[i]));
        SetColor(quad, color);
    }
}

}  // namespace engine
