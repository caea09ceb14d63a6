/*
 * Keeps written audio samples in memory and finds the loudest one in a range of frames.
 */
#include "engine/audio/AudioFrameRecorder.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioFrameRecorder::Write(std::span<const float> frames) {
    samples_.insert(samples_.end(), frames.begin(), frames.end());
}

// Two samples make a frame: frames 1 to 3, end excluded, cover samples 2 to 5. An empty range
// gives 0.
float AudioFrameRecorder::Peak(int64_t from, int64_t to) const {
    float peak = 0.0f;
    const int64_t end = std::min(to, frames());
    for (int64_t i = std::max<int64_t>(from, 0) * 2; i < end * 2; ++i)
        peak = std::max(peak, std::fabs(samples_[static_cast<size_t>(i)]));
    return peak;
}

}  // namespace engine
