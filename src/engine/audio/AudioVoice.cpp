/*
 * Reads a clip into a stereo buffer, adding to what is there. Mix picks one of three ways to move
 * position_: Advance when nothing would be heard, MixStraight for whole frames at normal speed,
 * and MixInterpolated for the rest. All three follow the same end rule, wrapping when looping or
 * else resetting to 0 and returning false, so a muted voice ends in the same mix as an audible one
 * would.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Adds `count` frames of `pcm` to the stereo frames at `out`.
void AddFrames(float* out, const float* pcm, int channels, int64_t count, float gain) {
    // Mono: one sample feeds both sides.
    if (channels == 1) {
        for (int64_t i = 0; i < count; ++i) {
            const float s = pcm[i] * gain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
        return;
    }
    // Other clips are read as interleaved stereo, so 2 * count samples line up one to one with the
    // output.
    for (int64_t i = 0; i < 2 * count; ++i)
        out[i] += pcm[i] * gain;
}

}  // namespace

bool AudioVoice::Mix(std::span<float> out, float gain, double step, bool loop, bool audible) {
    if (!clip_ || clip_->pcmFrames() == 0) {
        position_ = 0.0;
        return false;
    }
    // Still true, since a held voice has not ended.
    if (step <= 0.0) return true;
    if (!audible || gain == 0.0f) return Advance(static_cast<int64_t>(out.size() / 2), step, loop);
    // Step 1 alone is not enough: a pitch change can leave the position at 10.5, which still has
    // to be read between frames.
    if (step == 1.0 && position_ == std::floor(position_)) return MixStraight(out, gain, loop);
    return MixInterpolated(out, gain, step, loop);
}

bool AudioVoice::Advance(int64_t frames, double step, bool loop) {
    position_ += step * static_cast<double>(frames);
    return Wrap(loop);
}

bool AudioVoice::Wrap(bool loop) {
    const auto length = static_cast<double>(clip_->pcmFrames());
    if (position_ < length) return true;
    if (loop) {
        // Keeps the overshoot and handles several laps at once: position 2300 in a 1000-frame clip
        // becomes 300.
        position_ = std::fmod(position_, length);
        return true;
    }
    position_ = 0.0;
    return false;
}

// Pitch 1 on a whole frame: plain runs of samples, no interpolation.
bool AudioVoice::MixStraight(std::span<float> out, float gain, bool loop) {
    const int channels = clip_->channels();
    const int64_t length = clip_->pcmFrames();
    const float* pcm = clip_->pcm().data();
    auto at = static_cast<int64_t>(position_);
    int64_t done = 0;
    const auto frames = static_cast<int64_t>(out.size() / 2);
    while (done < frames) {
        // A run stops at the end of the output or of the clip. Looping a 1000-frame clip from 900
        // into 1024 frames takes runs of 100 and 924 and leaves the position at 924.
        const int64_t run = std::min(frames - done, length - at);
        AddFrames(out.data() + 2 * done, pcm + at * channels, channels, run, gain);
        done += run;
        at += run;
        // Stopping short of the clip's end means the output is full.
        if (at < length) break;
        // Also reached when clip and output end together, so the voice ends in this mix and not in
        // the next.
        if (!loop) {
            position_ = 0.0;
            return false;
        }
        at = 0;
    }
    position_ = static_cast<double>(at);
    return true;
}

bool AudioVoice::MixInterpolated(std::span<float> out, float gain, double step, bool loop) {
    const int channels = clip_->channels();
    const int64_t length = clip_->pcmFrames();
    const float* pcm = clip_->pcm().data();
    const auto frames = static_cast<int64_t>(out.size() / 2);
    for (int64_t i = 0; i < frames; ++i) {
        const auto at = static_cast<int64_t>(position_);
        // The weight of the next frame: position 10.25 mixes 0.75 of frame 10 with 0.25 of frame
        // 11.
        const auto t = static_cast<float>(position_ - static_cast<double>(at));
        // The frame after the last is the first when looping, silence otherwise.
        const int64_t next = at + 1 < length ? at + 1 : (loop ? 0 : -1);
        for (int side = 0; side < 2; ++side) {
            const int c = channels == 1 ? 0 : side;
            const float a = pcm[at * channels + c];
            const float b = next < 0 ? 0.0f : pcm[next * channels + c];
            out[2 * i + side] += (a + (b - a) * t) * gain;
        }
        position_ += step;
        // Checked after every frame, as a step can cross the clip's end anywhere in the output.
        if (!Wrap(loop)) return false;
    }
    return true;
}

}  // namespace engine
