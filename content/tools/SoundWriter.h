#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// Encodes sounds made in code as the files the engine loads, so that no sound is checked in: the
// sample game's sounds and the test fixtures use it.
class SoundWriter {
  public:
    // Interleaved samples in [-1, 1].
    struct Sound {
        int frequency = 44100;
        int channels = 1;
        std::vector<float> samples;

        size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
    };

    enum class WavSample { U8, S16, F32 };

    // A RIFF WAVE file of 8-bit unsigned or 16-bit PCM, or 32-bit float samples.
    static std::string Wav(const Sound& sound, WavSample sample = WavSample::S16);
    // An Ogg Vorbis file at the VBR `quality` (-0.1 to 1). The same sound gives the same bytes.
    // Throws std::runtime_error when the encoder refuses the rate or channels.
    static std::string OggVorbis(const Sound& sound, float quality = 0.4f);

    // Writes `bytes` to `file`, making its folder; throws std::runtime_error when it cannot.
    static void WriteFile(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace content
