#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"

namespace engine {

// A sound decoded at load (WAV or Ogg Vorbis) and kept as float samples at the mixer's rate, so
// playing it needs no decoder and its length is the decoded one.
class AudioClip final : public Asset {
  public:
    // The mixer's rate: every clip's samples are kept at it, converted at load.
    static constexpr int kMixRate = 48000;
    // What decodes: rates outside these fail, as do clips longer than kMaxSeconds (decoded, a
    // stereo one of that length takes some 700 MB).
    static constexpr int kMinRate = 1000;
    static constexpr int kMaxRate = 384000;
    static constexpr int kMaxSeconds = 30 * 60;

    // `pcm`: interleaved float samples in [-1, 1], `channels` (1 or 2) channels, at kMixRate.
    // `frequency`: the file's own rate; `samples`: its decoded length in frames at that rate.
    // pcm holds exactly FramesAtMixRate(samples, frequency) frames.
    AudioClip(int frequency, int channels, int64_t samples, std::vector<float> pcm);

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }

    // Decode the file; throw std::runtime_error("<name>: <decoder's reason>") when it does not
    // decode. A header length that differs from the decoded one logs a warning naming `name`.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::byte> data,
                                              std::string_view name);
    static std::shared_ptr<AudioClip> FromOgg(std::span<const std::byte> data,
                                              std::string_view name);

    // round(samples * kMixRate / frequency).
    static int64_t FramesAtMixRate(int64_t samples, int frequency);

    int frequency() const { return frequency_; }
    // 1 or 2; files with more channels are mixed down to 2.
    int channels() const { return channels_; }
    // Decoded frames (one sample of every channel) at frequency().
    int64_t samples() const { return samples_; }
    // Seconds: what scripts see.
    float length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }
    std::span<const float> pcm() const { return pcm_; }
    int64_t pcmFrames() const { return static_cast<int64_t>(pcm_.size()) / channels_; }

  private:
    int frequency_;
    int channels_;
    int64_t samples_;
    std::vector<float> pcm_;
};

}  // namespace engine
