#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/asset/AudioClip.h"

namespace engine {

// One clip being read into the mix: a position in the clip's frames (at the mix rate, where
// clips keep their samples) that moves by `step` frames for every frame mixed, read between
// frames by linear interpolation. Main thread.
class AudioVoice {
  public:
    AudioVoice() = default;
    explicit AudioVoice(std::shared_ptr<AudioClip> clip, float gain = 1.0f)
        : clip_(std::move(clip)), gain_(gain) {}

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // The voice's own scale (a one-shot's volumeScale).
    float gain() const { return gain_; }
    double position() const { return position_; }
    void SetPosition(double frames) { position_ = frames; }

    // Adds the next out.size() / 2 frames, times `gain`, to `out` (interleaved stereo; mono goes
    // to both sides). An inaudible voice only advances. A looping voice wraps at the clip's end;
    // otherwise false once the end is reached (the rest of `out` is left alone) and the position
    // is back at 0. A step of 0 holds the position and adds nothing.
    bool Mix(std::span<float> out, float gain, double step, bool loop, bool audible);

  private:
    bool Advance(int64_t frames, double step, bool loop);
    bool MixStraight(std::span<float> out, float gain, bool loop);
    bool MixInterpolated(std::span<float> out, float gain, double step, bool loop);
    // Position past the end: wrapped when looping, else reset; false when the voice ended.
    bool Wrap(bool loop);

    std::shared_ptr<AudioClip> clip_;
    float gain_ = 1.0f;
    double position_ = 0.0;
};

}  // namespace engine
