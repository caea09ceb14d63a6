#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The live particles of one system as parallel arrays, one per quantity, so the per-frame loops
// run over contiguous floats. Positions and velocities are in the system's simulation space,
// rotations in degrees; `random` is a per-particle pick in [0, 1) for values between two
// constants over the particle's life. Dead particles are removed by moving the last one into
// their place, so order is not kept.
class ParticleBuffer {
  public:
    struct Particle {
        float x, y, z;
        float vx, vy, vz;
        float lifetime;
        float startSize;
        float rotation;
        uint32_t color;  // RGBA8, red in the low byte
        float random;
    };

    size_t size() const { return age.size(); }
    bool empty() const { return age.empty(); }
    void Add(const Particle& p);
    void Remove(size_t index);
    void Clear();

    std::vector<float> x, y, z;
    std::vector<float> vx, vy, vz;
    std::vector<float> age, lifetime;
    std::vector<float> startSize, rotation;
    std::vector<uint32_t> color;
    std::vector<float> random;

  private:
    template <class F>
    void ForEachArray(F f) {
        f(x);
        f(y);
        f(z);
        f(vx);
        f(vy);
        f(vz);
        f(age);
        f(lifetime);
        f(startSize);
        f(rotation);
        f(color);
        f(random);
    }
};

}  // namespace engine
