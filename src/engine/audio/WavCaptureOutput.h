#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Writes the mix to a WAV file (stereo at the mix rate) as it comes. The header's sizes are
// patched and the file flushed on Close (or destruction), so it reads back whole after a run of
// any length.
class WavCaptureOutput final : public AudioOutput {
  public:
    enum class Format { Pcm16, Float32 };

    // Throws std::runtime_error naming the path when the file cannot be created.
    explicit WavCaptureOutput(const std::filesystem::path& path, Format format = Format::Pcm16);
    ~WavCaptureOutput() override;
    WavCaptureOutput(const WavCaptureOutput&) = delete;
    WavCaptureOutput& operator=(const WavCaptureOutput&) = delete;

    void Write(std::span<const float> frames) override;
    // Patches the header and closes the file; later writes are dropped.
    void Close();
    int64_t framesWritten() const { return frames_; }

  private:
    void WriteHeader();
    int bytesPerSample() const { return format_ == Format::Pcm16 ? 2 : 4; }

    std::FILE* file_ = nullptr;
    Format format_;
    int64_t frames_ = 0;
};

}  // namespace engine
