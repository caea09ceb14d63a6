#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/asset/Asset.h"

namespace engine {

// A sound file (WAV or Ogg Vorbis) kept encoded for the audio output, with its length known from
// its headers, so play clocks are exact without decoding or a sound card.
class AudioClip final : public Asset {
  public:
    enum class Format { Wav, OggVorbis };

    AudioClip(Format format, int frequency, int channels, int64_t samples,
              std::vector<std::byte> data);

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }

    // Both throw std::runtime_error for a file whose headers do not read as the format.
    static std::shared_ptr<AudioClip> FromWav(std::vector<std::byte> data);
    static std::shared_ptr<AudioClip> FromOgg(std::vector<std::byte> data);

    Format format() const { return format_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one sample of every channel).
    int64_t samples() const { return samples_; }
    // Seconds.
    float length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }
    std::span<const std::byte> data() const { return data_; }

  private:
    Format format_;
    int frequency_;
    int channels_;
    int64_t samples_;
    std::vector<std::byte> data_;
};

}  // namespace engine
