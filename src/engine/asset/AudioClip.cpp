#include "engine/asset/AudioClip.h"

#include <cstring>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// Little-endian reads that fail (none) instead of running past the end.
class Reader {
  public:
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::optional<uint64_t> Read(size_t at, size_t width) const {
        if (at > bytes_.size() || width > bytes_.size() - at) return std::nullopt;
        uint64_t value = 0;
        for (size_t i = width; i-- > 0;)
            value = (value << 8) | std::to_integer<uint64_t>(bytes_[at + i]);
        return value;
    }
    bool Matches(size_t at, std::string_view tag) const {
        return at <= bytes_.size() && tag.size() <= bytes_.size() - at &&
               std::memcmp(bytes_.data() + at, tag.data(), tag.size()) == 0;
    }
    size_t size() const { return bytes_.size(); }

  private:
    std::span<const std::byte> bytes_;
};

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(what);
}

uint64_t Need(std::optional<uint64_t> value, const char* what) {
    if (!value) Fail(what);
    return *value;
}

struct WavFormat {
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
};

WavFormat ReadWavFormat(const Reader& r, size_t at) {
    WavFormat f;
    f.channels = static_cast<int>(Need(r.Read(at + 2, 2), "WAV: short fmt chunk"));
    f.frequency = static_cast<int>(Need(r.Read(at + 4, 4), "WAV: short fmt chunk"));
    f.blockAlign = static_cast<int>(Need(r.Read(at + 12, 2), "WAV: short fmt chunk"));
    if (f.channels <= 0 || f.frequency <= 0 || f.blockAlign <= 0) Fail("WAV: bad fmt chunk");
    return f;
}

// Ogg page layout: "OggS", version, flags, granule position (8), serial (4), sequence (4),
// checksum (4), segment count, segment table, then the segments.
constexpr size_t kOggGranule = 6;
constexpr size_t kOggSerial = 14;
constexpr size_t kOggSegments = 26;
constexpr size_t kOggTable = 27;

}  // namespace

AudioClip::AudioClip(Format format, int frequency, int channels, int64_t samples,
                     std::vector<std::byte> data)
    : format_(format),
      frequency_(frequency),
      channels_(channels),
      samples_(samples),
      data_(std::move(data)) {}

const AssetType& AudioClip::StaticType() {
    static const AssetType type{"AudioClip", "Engine.AudioClip", &Asset::StaticType()};
    return type;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::vector<std::byte> data) {
    Reader r(data);
    if (!r.Matches(0, "RIFF") || !r.Matches(8, "WAVE")) Fail("WAV: not a RIFF WAVE file");
    std::optional<WavFormat> format;
    std::optional<uint64_t> dataSize;
    for (size_t at = 12; at + 8 <= r.size() && !dataSize;) {
        uint64_t size = Need(r.Read(at + 4, 4), "WAV: short chunk header");
        if (r.Matches(at, "fmt ")) format = ReadWavFormat(r, at + 8);
        if (r.Matches(at, "data")) dataSize = std::min<uint64_t>(size, r.size() - at - 8);
        at += 8 + size + (size & 1);
    }
    if (!format || !dataSize) Fail("WAV: no fmt or data chunk");
    int64_t samples = static_cast<int64_t>(*dataSize / static_cast<uint64_t>(format->blockAlign));
    return std::make_shared<AudioClip>(Format::Wav, format->frequency, format->channels, samples,
                                       std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::vector<std::byte> data) {
    Reader r(data);
    if (!r.Matches(0, "OggS")) Fail("Ogg: no page at the start");
    uint64_t serial = Need(r.Read(kOggSerial, 4), "Ogg: short page");
    size_t segments = Need(r.Read(kOggSegments, 1), "Ogg: short page");
    size_t packet = kOggTable + segments;
    // The first packet of the stream is the Vorbis identification header.
    if (!r.Matches(packet, "\x01vorbis")) Fail("Ogg: not a Vorbis stream");
    int channels = static_cast<int>(Need(r.Read(packet + 11, 1), "Ogg: short Vorbis header"));
    int frequency = static_cast<int>(Need(r.Read(packet + 12, 4), "Ogg: short Vorbis header"));
    if (channels <= 0 || frequency <= 0) Fail("Ogg: bad Vorbis header");
    // The last page of the stream carries the granule position of its last sample.
    int64_t samples = 0;
    for (size_t at = 0; at < r.size();) {
        if (!r.Matches(at, "OggS")) Fail("Ogg: broken page sequence");
        size_t count = Need(r.Read(at + kOggSegments, 1), "Ogg: short page");
        size_t body = 0;
        for (size_t i = 0; i < count; ++i)
            body += Need(r.Read(at + kOggTable + i, 1), "Ogg: short segment table");
        uint64_t granule = Need(r.Read(at + kOggGranule, 8), "Ogg: short page");
        // A granule position is a signed count; -1 marks a page on which no packet ends.
        if (Need(r.Read(at + kOggSerial, 4), "Ogg: short page") == serial &&
            granule != UINT64_MAX) {
            if (granule > static_cast<uint64_t>(INT64_MAX)) Fail("Ogg: bad granule position");
            samples = static_cast<int64_t>(granule);
        }
        at += kOggTable + count + body;
    }
    return std::make_shared<AudioClip>(Format::OggVorbis, frequency, channels, samples,
                                       std::move(data));
}

}  // namespace engine
