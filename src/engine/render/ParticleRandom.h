#pragma once

#include <cstdint>

namespace engine {

// A particle system's own number sequence (a 32-bit PCG): small, fast, and the same on every
// machine for the same seed, so a seeded system makes the same particles everywhere.
class ParticleRandom {
  public:
    explicit ParticleRandom(uint32_t seed = 0) { Reset(seed); }

    void Reset(uint32_t seed) {
        state_ = 0;
        NextUInt();
        state_ += seed;
        NextUInt();
    }
    uint32_t NextUInt() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ull + 1442695040888963407ull;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // In [0, 1).
    float Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }
    // In [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

  private:
    uint64_t state_ = 0;
};

}  // namespace engine
