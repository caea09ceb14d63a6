#include "engine/asset/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

namespace {

// Little-endian reads that fail (none) instead of running past the end.
class Reader {
  public:
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::optional<uint64_t> Read(size_t at, size_t width) const {
        // Written as a subtraction because at + width could overflow; the first test keeps the
        // subtraction from wrapping.
        if (at > bytes_.size() || width > bytes_.size() - at) return std::nullopt;
        uint64_t value = 0;
        // Goes from the last byte to the first, so the bytes 44 AC 00 00 (hex) give 0xAC44, which
        // is 44100.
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
    // A view only: the vector it was built from must outlive the reads.
    std::span<const std::byte> bytes_;
};

// Where the chunks after "WAVE" start: SDL also takes a file that lacks its RIFF header.
size_t FirstWavChunk(const Reader& r) {
    return r.Matches(0, "WAVE") ? 4 : 12;
}

// The length the WAV headers promise: the "fact" chunk's count when there is one (compressed
// formats need it), else the data chunk's size over the block size. None when unreadable.
std::optional<int64_t> WavHeaderSamples(std::span<const std::byte> bytes) {
    Reader r(bytes);
    std::optional<uint64_t> blockAlign, dataSize, factSamples;
    for (size_t at = FirstWavChunk(r); at + 8 <= r.size();) {
        uint64_t size = *r.Read(at + 4, 4);
        if (r.Matches(at, "fmt ")) blockAlign = r.Read(at + 8 + 12, 2);
        if (r.Matches(at, "fact")) factSamples = r.Read(at + 8, 4);
        if (r.Matches(at, "data")) dataSize = size;
        at += 8 + size + (size & 1);
    }
    if (factSamples) return static_cast<int64_t>(*factSamples);
    if (!blockAlign || *blockAlign == 0 || !dataSize) return std::nullopt;
    return static_cast<int64_t>(*dataSize / *blockAlign);
}

// Ogg page layout: "OggS", version, flags, granule position (8), serial (4), sequence (4),
// checksum (4), segment count, segment table, then the segments.
constexpr size_t kOggGranule = 6;
constexpr size_t kOggSerial = 14;
constexpr size_t kOggSegments = 26;
constexpr size_t kOggTable = 27;

// The granule position of the last page of the first stream: the length its pages promise.
// None when the pages do not read.
std::optional<int64_t> OggHeaderSamples(std::span<const std::byte> bytes) {
    Reader r(bytes);
    std::optional<uint64_t> serial = r.Read(kOggSerial, 4);
    if (!r.Matches(0, "OggS") || !serial) return std::nullopt;
    std::optional<int64_t> samples;
    for (size_t at = 0; at < r.size();) {
        std::optional<uint64_t> count = r.Read(at + kOggSegments, 1);
        std::optional<uint64_t> granule = r.Read(at + kOggGranule, 8);
        if (!r.Matches(at, "OggS") || !count || !granule) return std::nullopt;
        size_t body = 0;
        for (size_t i = 0; i < *count; ++i) {
            std::optional<uint64_t> segment = r.Read(at + kOggTable + i, 1);
            if (!segment) return std::nullopt;
            body += *segment;
        }
        // A granule position is a signed count; -1 marks a page on which no packet ends.
        if (r.Read(at + kOggSerial, 4) == serial && *granule <= static_cast<uint64_t>(INT64_MAX))
            samples = static_cast<int64_t>(*granule);
        at += kOggTable + *count + body;
    }
    return samples;
}

// SDL allocates what a chunk header declares before it reads; a chunk that runs past the end of
// the file is cut to what is there (a copy; none when every chunk fits), so it reads the same
// samples without a huge allocation.
std::optional<std::vector<std::byte>> WithChunksCutToTheFile(std::span<const std::byte> bytes) {
    Reader r(bytes);
    for (size_t at = FirstWavChunk(r); at + 8 <= r.size();) {
        uint64_t size = *r.Read(at + 4, 4);
        if (size > r.size() - at - 8) {
            std::vector<std::byte> copy(bytes.begin(), bytes.end());
            uint64_t there = r.size() - at - 8;
            for (size_t i = 0; i < 4; ++i)
                copy[at + 4 + i] = std::byte((there >> (8 * i)) & 0xFF);
            return copy;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

void WarnOnHeaderLength(std::string_view name, std::optional<int64_t> header, int64_t decoded) {
    if (header && *header != decoded) {
        Log::Warning("{}: the header gives {} samples, {} decoded; using the decoded length", name,
                     *header, decoded);
    }
}

[[noreturn]] void Fail(std::string_view name, std::string_view reason) {
    throw std::runtime_error(std::string(name) + ": " + std::string(reason));
}

// A tiny file must not expand into a huge clip: the rate's ratio to the mix rate and the length
// are bounded.
void CheckRate(std::string_view name, long rate) {
    if (rate < AudioClip::kMinRate || rate > AudioClip::kMaxRate) {
        Fail(name, "a rate of " + std::to_string(rate) + " Hz; clips decode from " +
                       std::to_string(AudioClip::kMinRate) + " to " +
                       std::to_string(AudioClip::kMaxRate) + " Hz");
    }
}

void CheckLength(std::string_view name, int64_t samples, int frequency) {
    if (samples > static_cast<int64_t>(AudioClip::kMaxSeconds) * frequency) {
        Fail(name, "longer than " + std::to_string(AudioClip::kMaxSeconds) + " seconds");
    }
}

// SDL picks its converters and fills its resampling table on first use; doing that once up front
// keeps decodes on several workers from racing on it.
void PrepareConversion() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_FreeAudioStream(SDL_NewAudioStream(AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 1, 48000));
    });
}

// SDL keeps its error text in a buffer per thread that it frees only for the threads it made;
// pool threads give theirs back once the text is copied. The main thread keeps its own: SDL's
// video state lives there too.
std::string TakeSdlError() {
    std::string error = SDL_GetError();
    if (!MainThreadQueue::IsMainThread()) SDL_TLSCleanup();
    return error;
}

float Bounded(float sample) {
    if (!(sample >= -1.0f)) return sample < -1.0f ? -1.0f : 0.0f;  // NaN is silence
    return std::min(sample, 1.0f);
}

// Converts decoded samples of any SDL format, channel count and rate to float at the mix rate,
// one or two channels.
class MixRateConverter {
  public:
    MixRateConverter(std::string_view name, SDL_AudioFormat format, int channels, int frequency)
        : outChannels_(channels == 1 ? 1 : 2),
          inFrameBytes_(SDL_AUDIO_BITSIZE(format) / 8 * static_cast<size_t>(channels)),
          silence_(format == AUDIO_U8 ? std::byte{0x80} : std::byte{0}),
          name_(name) {
        // Float at the mix rate needs no conversion (only the bounds below): it is taken as is.
        if (format == AUDIO_F32SYS && frequency == AudioClip::kMixRate && channels == outChannels_)
            return;
        PrepareConversion();
        stream_ = SDL_NewAudioStream(format, static_cast<Uint8>(channels), frequency, AUDIO_F32SYS,
                                     static_cast<Uint8>(outChannels_), AudioClip::kMixRate);
        if (!stream_) Fail(name, TakeSdlError());
    }
    ~MixRateConverter() { SDL_FreeAudioStream(stream_); }
    MixRateConverter(const MixRateConverter&) = delete;
    MixRateConverter& operator=(const MixRateConverter&) = delete;

    int outChannels() const { return outChannels_; }
    void Reserve(int64_t frames) { pcm_.reserve(static_cast<size_t>(frames * outChannels_)); }

    void Put(const void* data, size_t bytes) {
        if (!stream_) {
            const auto* samples = static_cast<const float*>(data);
            pcm_.insert(pcm_.end(), samples, samples + bytes / sizeof(float));
            return;
        }
        const auto* at = static_cast<const std::byte*>(data);
        while (bytes > 0) {
            size_t part = std::min<size_t>(bytes, kChunk);
            if (SDL_AudioStreamPut(stream_, at, static_cast<int>(part)) != 0)
                Fail(name_, TakeSdlError());
            at += part;
            bytes -= part;
            if (SDL_AudioStreamAvailable(stream_) >= static_cast<int>(kChunk)) Drain();
        }
    }

    // Exactly `frames` frames: the stream's tail is trimmed or padded with silence.
    std::vector<float> Finish(int64_t frames) {
        // When it resamples, the stream keeps the last 512 frames put back even through a flush;
        // silence behind the sound pushes them out, and the trim drops it again.
        if (stream_) {
            std::vector<std::byte> silence(kTailFrames * inFrameBytes_, silence_);
            Put(silence.data(), silence.size());
            if (SDL_AudioStreamFlush(stream_) != 0) Fail(name_, TakeSdlError());
            Drain();
        }
        pcm_.resize(static_cast<size_t>(frames * outChannels_), 0.0f);
        // Decoders and resampling overshoot a little, and a float file may hold anything; the
        // mixer counts on [-1, 1].
        for (float& sample : pcm_)
            sample = Bounded(sample);
        return std::move(pcm_);
    }

  private:
    static constexpr size_t kChunk = 1 << 16;
    static constexpr size_t kTailFrames = 1024;

    void Drain() {
        for (int available; (available = SDL_AudioStreamAvailable(stream_)) > 0;) {
            size_t at = pcm_.size();
            pcm_.resize(at + static_cast<size_t>(available) / sizeof(float));
            int got = SDL_AudioStreamGet(stream_, pcm_.data() + at, available);
            if (got < 0) Fail(name_, TakeSdlError());
            pcm_.resize(at + static_cast<size_t>(got) / sizeof(float));
            if (got == 0) break;
        }
    }

    int outChannels_;
    size_t inFrameBytes_;
    std::byte silence_;
    std::string name_;
    SDL_AudioStream* stream_ = nullptr;
    std::vector<float> pcm_;
};

struct WavBuffer {
    ~WavBuffer() { SDL_FreeWAV(data); }
    Uint8* data = nullptr;
    Uint32 size = 0;
    SDL_AudioSpec layout{};
};

// Vorbis orders surround channels differently from SDL; these place each Vorbis channel on
// SDL's layout (3 and 5 channels go on 5.1 with the missing ones silent). -1 is silence.
struct ChannelMap {
    int channels;
    std::array<int, 8> from;
};

ChannelMap VorbisToSdl(int channels) {
    switch (channels) {
        case 3:
            return {6, {0, 2, 1, -1, -1, -1}};
        case 5:
            return {6, {0, 2, 1, -1, 3, 4}};
        case 6:
            return {6, {0, 2, 1, 5, 3, 4}};
        case 7:
            return {7, {0, 2, 1, 6, 5, 3, 4}};
        case 8:
            return {8, {0, 2, 1, 7, 5, 6, 3, 4}};
        default:
            return {channels, {0, 1, 2, 3, 4, 5, 6, 7}};
    }
}

const char* VorbisReason(long code) {
    switch (code) {
        case OV_HOLE:
            return "a gap in the Vorbis data";
        case OV_EREAD:
            return "a read failed";
        case OV_EFAULT:
            return "the Vorbis decoder failed";
        case OV_EIMPL:
            return "a Vorbis feature the decoder does not have";
        case OV_EINVAL:
            return "the Vorbis decoder was misused";
        case OV_ENOTVORBIS:
            return "not Ogg Vorbis data";
        case OV_EBADHEADER:
            return "a broken Vorbis header";
        case OV_EVERSION:
            return "an unknown Vorbis version";
        case OV_ENOTAUDIO:
            return "not an audio packet";
        case OV_EBADPACKET:
            return "a broken Vorbis packet";
        case OV_EBADLINK:
            return "a broken link in the Ogg stream";
        case OV_ENOSEEK:
            return "the Ogg stream does not seek";
        default:
            return "the Vorbis decoder failed";
    }
}

// vorbisfile reads through these from the bytes in memory.
struct MemoryFile {
    std::span<const std::byte> bytes;
    size_t at = 0;

    static size_t Read(void* out, size_t size, size_t count, void* source) {
        auto* file = static_cast<MemoryFile*>(source);
        if (size == 0) return 0;
        size_t items = std::min(count, (file->bytes.size() - file->at) / size);
        std::memcpy(out, file->bytes.data() + file->at, items * size);
        file->at += items * size;
        return items;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto* file = static_cast<MemoryFile*>(source);
        ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->at)
                                                : static_cast<ogg_int64_t>(file->bytes.size());
        if (offset < -base || offset > static_cast<ogg_int64_t>(file->bytes.size()) - base)
            return -1;
        file->at = static_cast<size_t>(base + offset);
        return 0;
    }
    static long Tell(void* source) {
        return static_cast<long>(static_cast<MemoryFile*>(source)->at);
    }
};

class VorbisFile {
  public:
    VorbisFile(std::span<const std::byte> bytes, std::string_view name) : file_{bytes} {
        ov_callbacks callbacks{&MemoryFile::Read, &MemoryFile::Seek, nullptr, &MemoryFile::Tell};
        int result = ov_open_callbacks(&file_, &vf_, nullptr, 0, callbacks);
        if (result != 0) Fail(name, VorbisReason(result));
    }
    ~VorbisFile() { ov_clear(&vf_); }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    OggVorbis_File* get() { return &vf_; }

  private:
    MemoryFile file_;
    OggVorbis_File vf_{};
};

}  // namespace

AudioClip::AudioClip(int frequency, int channels, int64_t samples, std::vector<float> pcm)
    : frequency_(frequency), channels_(channels), samples_(samples), pcm_(std::move(pcm)) {}

const AssetType& AudioClip::StaticType() {
    // AssetType::Is compares addresses, so the kind must be this one object.
    static const AssetType type{"AudioClip", "Engine.AudioClip", &Asset::StaticType()};
    return type;
}

int64_t AudioClip::FramesAtMixRate(int64_t samples, int frequency) {
    return std::llround(static_cast<double>(samples) * kMixRate / frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::byte> data,
                                              std::string_view name) {
    if (data.size() > static_cast<size_t>(INT32_MAX)) Fail(name, "the file is too large");
    std::optional<std::vector<std::byte>> cut = WithChunksCutToTheFile(data);
    std::span<const std::byte> file = cut ? std::span<const std::byte>(*cut) : data;
    WavBuffer wav;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav.layout, &wav.data, &wav.size))
        Fail(name, TakeSdlError());
    CheckRate(name, wav.layout.freq);
    size_t frameBytes = SDL_AUDIO_BITSIZE(wav.layout.format) / 8 * wav.layout.channels;
    if (frameBytes == 0) Fail(name, "no samples in the format");
    int64_t samples = static_cast<int64_t>(wav.size / frameBytes);
    CheckLength(name, samples, wav.layout.freq);
    WarnOnHeaderLength(name, WavHeaderSamples(data), samples);

    MixRateConverter converter(name, wav.layout.format, wav.layout.channels, wav.layout.freq);
    int64_t frames = FramesAtMixRate(samples, wav.layout.freq);
    converter.Reserve(frames);
    converter.Put(wav.data, static_cast<size_t>(samples) * frameBytes);
    return std::make_shared<AudioClip>(wav.layout.freq, converter.outChannels(), samples,
                                       converter.Finish(frames));
}

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::span<const std::byte> data,
                                              std::string_view name) {
    VorbisFile file(data, name);
    const vorbis_info* info = ov_info(file.get(), -1);
    if (!info || info->channels <= 0) Fail(name, VorbisReason(OV_EBADHEADER));
    CheckRate(name, info->rate);
    int channels = info->channels;
    int frequency = static_cast<int>(info->rate);
    if (channels > 8) Fail(name, std::to_string(channels) + " channels; at most 8 convert");
    ChannelMap map = VorbisToSdl(channels);
    std::optional<int64_t> header = OggHeaderSamples(data);

    MixRateConverter converter(name, AUDIO_F32SYS, map.channels, frequency);
    // A broken header must not make a small file reserve a huge buffer.
    int64_t bound = static_cast<int64_t>(data.size()) * 64;
    int64_t promised = std::clamp<int64_t>(header.value_or(0), 0, bound);
    converter.Reserve(std::min(FramesAtMixRate(promised, frequency), bound));

    std::vector<float> interleaved;
    int64_t samples = 0;
    for (;;) {
        float** planes = nullptr;
        int link = 0;
        long got = ov_read_float(file.get(), &planes, 4096, &link);
        if (got == 0) break;
        if (got == OV_HOLE) continue;
        if (got < 0) Fail(name, VorbisReason(got));
        const vorbis_info* now = ov_info(file.get(), link);
        if (!now || now->channels != channels || now->rate != info->rate)
            Fail(name, "the Ogg stream changes its channels or rate");
        interleaved.resize(static_cast<size_t>(got * map.channels));
        for (long i = 0; i < got; ++i) {
            for (int c = 0; c < map.channels; ++c) {
                int from = map.from[static_cast<size_t>(c)];
                interleaved[static_cast<size_t>(i * map.channels + c)] =
                    from < 0 ? 0.0f : planes[from][i];
            }
        }
        converter.Put(interleaved.data(), interleaved.size() * sizeof(float));
        samples += got;
        CheckLength(name, samples, frequency);
    }
    WarnOnHeaderLength(name, header, samples);
    return std::make_shared<AudioClip>(frequency, converter.outChannels(), samples,
                                       converter.Finish(FramesAtMixRate(samples, frequency)));
}

}  // namespace engine
