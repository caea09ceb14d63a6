/*
 * Steps a 64-bit state to produce a repeatable sequence, and chooses the seed to start it from;
 * equal seeds passed to InitState give equal sequences.
 */
#include "engine/core/Random.h"

#include <charconv>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

void Random::InitState(uint32_t seed) {
    seed_ = seed;
    state_ = seed;
}

// splitmix64: every seed, 0 included, gives a well-mixed sequence.
uint32_t Random::NextUInt() {
    // Only this addition changes the state, wrapping on overflow; the mixing below works on the
    // copy.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

uint32_t Random::StartSeed(bool fixedClock) {
    if (Settings::Has("random.seed")) {
        std::string text = Settings::Get("random.seed");
        uint32_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first non-digit without an error, so "12x" yields 12; the end
        // check rejects it.
        if (error == std::errc() && end == text.data() + text.size()) return value;
        Log::Warning("random.seed \"{0}\" is not a number from 0 to 4294967295; ignored", text);
    }
    if (fixedClock) return kFixedSeed;
    return std::random_device{}();
}

}  // namespace engine
