#pragma once

#include <cstdint>

namespace engine {

// The engine's one source of automatic seeds (particle systems draw theirs from it). Every
// engine reseeds it when it starts: from the setting "random.seed" when it is given, else a
// fixed seed on the fixed-step clock, so a headless run draws the same numbers every time, else
// from the system's entropy. Main thread only.
class Random {
  public:
    static constexpr uint32_t kFixedSeed = 0x6c6b7370u;

    static void InitState(uint32_t seed);
    // The seed of the current sequence.
    static uint32_t seed() { return seed_; }
    // The next number of the sequence.
    static uint32_t NextUInt();
    // The seed an engine starts with (see above).
    static uint32_t StartSeed(bool fixedClock);

  private:
    static inline uint32_t seed_ = kFixedSeed;
    static inline uint64_t state_ = kFixedSeed;
};

}  // namespace engine
