#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/asset/AudioClip.h"

namespace audio_test {

// A clip at the mix rate whose every sample of channel c is values[c].
inline std::shared_ptr<engine::AudioClip> ConstantClip(int64_t frames, std::vector<float> values) {
    const int channels = static_cast<int>(values.size());
    std::vector<float> pcm;
    pcm.reserve(static_cast<size_t>(frames) * values.size());
    for (int64_t i = 0; i < frames; ++i)
        pcm.insert(pcm.end(), values.begin(), values.end());
    return std::make_shared<engine::AudioClip>(engine::AudioClip::kMixRate, channels, frames,
                                               std::move(pcm));
}

inline std::shared_ptr<engine::AudioClip> SilentClip(int64_t frames) {
    return ConstantClip(frames, {0.0f});
}

}  // namespace audio_test
