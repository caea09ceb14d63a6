#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/asset/AudioClip.h"

// A sound decoded the way its load decodes it: a clip that decodes has a rate, one or two
// channels and exactly the mix-rate frames its decoded length asks for, every sample in [-1, 1];
// one that does not fails naming itself.
namespace fuzz {

template <class Decode>
void CheckClip(Decode decode, const char* name, const uint8_t* data, size_t size) {
    std::shared_ptr<engine::AudioClip> clip;
    try {
        clip = decode(std::span(reinterpret_cast<const std::byte*>(data), size), name);
    } catch (const std::runtime_error& error) {
        if (!std::string(error.what()).starts_with(std::string(name) + ": ")) std::abort();
        return;
    }
    if (clip->frequency() <= 0 || (clip->channels() != 1 && clip->channels() != 2) ||
        clip->samples() < 0 || !std::isfinite(clip->length()) ||
        clip->pcm().size() % static_cast<size_t>(clip->channels()) != 0 ||
        clip->pcmFrames() != engine::AudioClip::FramesAtMixRate(clip->samples(), clip->frequency()))
        std::abort();
    for (float sample : clip->pcm()) {
        if (!(sample >= -1.0f && sample <= 1.0f)) std::abort();
    }
}

}  // namespace fuzz
