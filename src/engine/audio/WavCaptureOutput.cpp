/*
 * Streams the mix to disk behind a fixed-size header. The constructor writes a header with zero
 * sizes to reserve its place, Write appends samples and counts frames, and Close rewrites the
 * header from that count before closing. A null file_ marks the capture as closed, whether by the
 * caller, the destructor or a failed write.
 */
#include "engine/audio/WavCaptureOutput.h"

#include <algorithm>
#include <array>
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

constexpr size_t kHeaderBytes = 44;
constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveFloat = 3;

// The header, filled in order. WAV is little-endian throughout.
class Header {
  public:
    // Put copies values as they lie in memory, which is the file's byte order only on such hosts.
    static_assert(std::endian::native == std::endian::little, "little-endian hosts only");

    // The array of 5 is four characters and the terminator, which is not written.
    void Tag(const char (&tag)[5]) { Bytes(tag, 4); }
    template <class T>
    void Put(T value) {
        // The type sets the field's width, so callers name it where the argument's own type would
        // differ.
        Bytes(&value, sizeof(T));
    }
    const std::array<unsigned char, kHeaderBytes>& bytes() const { return bytes_; }

  private:
    void Bytes(const void* from, size_t count) {
        // There is no bounds check: the fields put must add up to kHeaderBytes.
        std::memcpy(bytes_.data() + at_, from, count);
        at_ += count;
    }

    std::array<unsigned char, kHeaderBytes> bytes_{};
    size_t at_ = 0;
};

int16_t ToPcm16(float sample) {
    // Full scale is 32767 both ways, so -1 gives -32767; 0.5 gives 16383.5, rounded to 16384.
    // Louder samples are clipped, as the mix can sum past 1.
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
    // Bytes per stereo frame: 4 for Pcm16, 8 for Float32.
    const int block = channels * bytesPerSample();
    // Sizes above 4 GiB do not fit the header; they are clamped there, the samples stay.
    const auto data = static_cast<uint32_t>(std::min<int64_t>(frames_ * block, UINT32_MAX - 36));
    Header header;
    header.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so it is data + 36; the clamp above
    // keeps this sum within 32 bits.
    header.Put(static_cast<uint32_t>(data + kHeaderBytes - 8));
    header.Tag("WAVE");
    header.Tag("fmt ");
    // The bytes in the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    header.Put<uint32_t>(16);
    header.Put<uint16_t>(format_ == Format::Pcm16 ? kWavePcm : kWaveFloat);
    header.Put<uint16_t>(static_cast<uint16_t>(channels));
    header.Put<uint32_t>(AudioMixer::kRate);
    // Bytes per second: 48000 frames of 4 bytes make 192000.
    header.Put<uint32_t>(static_cast<uint32_t>(AudioMixer::kRate * block));
    header.Put<uint16_t>(static_cast<uint16_t>(block));
    header.Put<uint16_t>(static_cast<uint16_t>(8 * bytesPerSample()));
    header.Tag("data");
    header.Put<uint32_t>(data);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(header.bytes().data(), 1, header.bytes().size(), file_);
    // Back to the end, so that the next samples are appended and do not overwrite the start of the
    // data.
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
    // A short write stops the capture. Its frames are not counted, so the final header covers only
    // the writes that succeeded.
    if (written != frames.size()) {
        Log::Error("Audio capture: writing failed ({0}); capture stopped", std::strerror(errno));
        Close();
        return;
    }
    // Counts frames, not samples: 1600 floats are 800 frames.
    frames_ += static_cast<int64_t>(frames.size() / AudioMixer::kChannels);
}

void WavCaptureOutput::Close() {
    // Makes a second call harmless, as when the destructor follows an explicit Close.
    if (!file_) return;
    // Needs the file still open, so it comes before fclose.
    WriteHeader();
    std::fflush(file_);
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine
