#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Keeps every mixed frame in memory, for tests that check what was heard.
class AudioFrameRecorder final : public AudioOutput {
  public:
    void Write(std::span<const float> frames) override;

    // Interleaved stereo, as written.
    const std::vector<float>& samples() const { return samples_; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size() / 2); }
    float left(int64_t frame) const { return samples_[static_cast<size_t>(2 * frame)]; }
    float right(int64_t frame) const { return samples_[static_cast<size_t>(2 * frame + 1)]; }
    // The largest absolute sample of frames [from, to).
    float Peak(int64_t from, int64_t to) const;
    void Clear() { samples_.clear(); }

  private:
    std::vector<float> samples_;
};

}  // namespace engine
