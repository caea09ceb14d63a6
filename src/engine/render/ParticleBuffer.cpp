/*
 * Changes every parallel array together, so that one index means the same particle in each.
 */
#include "engine/render/ParticleBuffer.h"

namespace engine {

void ParticleBuffer::Add(const Particle& p) {
    x.push_back(p.x);
    y.push_back(p.y);
    z.push_back(p.z);
    vx.push_back(p.vx);
    vy.push_back(p.vy);
    vz.push_back(p.vz);
    age.push_back(0.0f);
    lifetime.push_back(p.lifetime);
    startSize.push_back(p.startSize);
    rotation.push_back(p.rotation);
    color.push_back(p.color);
    random.push_back(p.random);
}

void ParticleBuffer::Remove(size_t index) {
    ForEachArray([index](auto& a) {
        // Removing 1 of 4 puts particle 3 at index 1, so a loop must visit that index again.
        a[index] = a.back();
        a.pop_back();
    });
}

void ParticleBuffer::Clear() {
    ForEachArray([](auto& a) { a.clear(); });
}

}  // namespace engine
