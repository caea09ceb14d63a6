#include "engine/audio/WavCaptureOutput.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kHeaderBytes = 44;
constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveFloat = 3;

// WAV is little-endian throughout.
template <class T>
void Put(std::vector<unsigned char>& out, T value) {
    static_assert(std::endian::native == std::endian::little, "little-endian hosts only");
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

void PutTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

int16_t ToPcm16(float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

WavCaptureOutput::WavCaptureOutput(const std::filesystem::path& path, Format format)
    : format_(format) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        throw std::runtime_error("cannot create the capture file " + path.string() + ": " +
                                 std::strerror(errno));
    }
    WriteHeader();
}

WavCaptureOutput::~WavCaptureOutput() {
    Close();
}

// Sizes stand for what was written so far; Close writes the header again at the end.
void WavCaptureOutput::WriteHeader() {
    const int channels = AudioMixer::kChannels;
    const int block = channels * bytesPerSample();
    // Sizes above 4 GiB do not fit the header; they are clamped there, the samples stay.
    const auto data = static_cast<uint32_t>(std::min<int64_t>(frames_ * block, UINT32_MAX - 36));
    std::vector<unsigned char> header;
    PutTag(header, "RIFF");
    Put<uint32_t>(header, data + kHeaderBytes - 8);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    Put<uint32_t>(header, 16);
    Put<uint16_t>(header, format_ == Format::Pcm16 ? kWavePcm : kWaveFloat);
    Put<uint16_t>(header, static_cast<uint16_t>(channels));
    Put<uint32_t>(header, AudioMixer::kRate);
    Put<uint32_t>(header, static_cast<uint32_t>(AudioMixer::kRate * block));
    Put<uint16_t>(header, static_cast<uint16_t>(block));
    Put<uint16_t>(header, static_cast<uint16_t>(8 * bytesPerSample()));
    PutTag(header, "data");
    Put<uint32_t>(header, data);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), file_);
    std::fseek(file_, 0, SEEK_END);
}

void WavCaptureOutput::Write(std::span<const float> frames) {
    if (!file_) return;
    size_t written = 0;
    if (format_ == Format::Float32) {
        written = std::fwrite(frames.data(), sizeof(float), frames.size(), file_);
    } else {
        std::vector<int16_t> pcm(frames.size());
        std::transform(frames.begin(), frames.end(), pcm.begin(), ToPcm16);
        written = std::fwrite(pcm.data(), sizeof(int16_t), pcm.size(), file_);
    }
    if (written != frames.size()) {
        Log::Error("Audio capture: writing failed ({0}); capture stopped", std::strerror(errno));
        Close();
        return;
    }
    frames_ += static_cast<int64_t>(frames.size() / AudioMixer::kChannels);
}

void WavCaptureOutput::Close() {
    if (!file_) return;
    WriteHeader();
    std::fflush(file_);
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine
