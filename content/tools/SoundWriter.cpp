/*
 * Turns interleaved float samples into the bytes of a WAV or Ogg Vorbis file, held in memory until
 * a separate step puts them on disk. WAV output is a header computed up front from the frame
 * count, followed by converted samples. Ogg output passes through an encoder object that emits its
 * headers on construction, takes the sound in chunks, and must be finished once, last, to release
 * what the library still holds. Both paths build a std::string used as a byte buffer.
 */
#include "SoundWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define SOUND_WRITER_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOUND_WRITER_LEAK_CHECKS 1
#endif
#endif
#ifdef SOUND_WRITER_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace content {

namespace {

// libvorbisenc (1.3.7) loses a block in every setup of more than two channels; it is not ours to
// free, so under the leak checker the setup's allocations are left out of its report.
int InitVbr(vorbis_info* info, int channels, int frequency, float quality) {
#ifdef SOUND_WRITER_LEAK_CHECKS
    __lsan_disable();
#endif
    // The result is kept in a variable so that leak tracking is switched on again before
    // returning, whether or not the setup succeeded.
    int result = vorbis_encode_init_vbr(info, channels, frequency, quality);
#ifdef SOUND_WRITER_LEAK_CHECKS
    __lsan_enable();
#endif
    return result;
}

// Writes the lowest byte first whatever the host's byte order: 0x1234 with width 2 becomes 34 12.
void PutLittle(std::string& out, uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Clamping comes before the switch, so it applies to float output too and keeps the integer
// conversions in range.
void PutSample(std::string& out, float sample, SoundWriter::WavSample kind) {
    float s = std::clamp(sample, -1.0f, 1.0f);
    switch (kind) {
        case SoundWriter::WavSample::U8:
            // Unsigned 8-bit audio is centred on 128: -1 gives 1, 0 gives 128 and 1 gives 255.
            out.push_back(static_cast<char>(std::lround(s * 127.0f) + 128));
            break;
        case SoundWriter::WavSample::S16:
            // Scaling by 32767 is symmetric, so -1 becomes -32767, stored as 0x8001, and -32768 is
            // never produced.
            PutLittle(out, static_cast<uint16_t>(std::lround(s * 32767.0f)), 2);
            break;
        case SoundWriter::WavSample::F32: {
            uint32_t bits;
            static_assert(sizeof bits == sizeof s);
            std::memcpy(&bits, &s, sizeof bits);
            PutLittle(out, bits, 4);
            break;
        }
    }
}

// Owns the encoder's state; every piece is cleared in reverse order of its making.
class VorbisEncoder {
  public:
    VorbisEncoder(int channels, int frequency, float quality) {
        vorbis_info_init(&info_);
        if (InitVbr(&info_, channels, frequency, quality) != 0) {
            // A constructor that throws gets no destructor call, so info_ has to be cleared here.
            vorbis_info_clear(&info_);
            throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(channels) +
                                     " channels at " + std::to_string(frequency) + " Hz");
        }
        vorbis_comment_init(&comment_);
        // The library's states keep pointers to one another, dsp_ to info_ and block_ to dsp_,
        // which is why the class cannot be copied.
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        // A fixed serial keeps the output the same from run to run.
        ogg_stream_init(&stream_, 0x4C61726B);
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        // Vorbis requires this header order: identification, comments, codebooks.
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The headers end a page of their own, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0)
            Append(page);
    }
    ~VorbisEncoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // Interleaved frames; none marks the end of the sound.
    void Encode(const float* samples, int frames, int channels) {
        // Announcing zero frames tells the library that the sound has ended, so a caller must not
        // pass an empty chunk midway.
        if (frames > 0) {
            // The library wants one array per channel: in stereo, frame 3 is read from samples 6
            // and 7.
            float** planes = vorbis_analysis_buffer(&dsp_, frames);
            for (int i = 0; i < frames; ++i) {
                for (int c = 0; c < channels; ++c)
                    planes[c][i] = samples[i * channels + c];
            }
        }
        vorbis_analysis_wrote(&dsp_, frames);
        // Samples that do not yet fill a block stay in dsp_ for the next call, so one call may
        // yield no packets or several.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                // Unlike a flush, pageout hands over a page only once enough data has gathered,
                // leaving the rest in stream_.
                while (ogg_stream_pageout(&stream_, &page) != 0)
                    Append(page);
            }
        }
    }

    // Ends the stream, then flushes the last, partly filled page. The result is moved out of out_,
    // so this is the encoder's final call.
    std::string Finish() {
        Encode(nullptr, 0, 0);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0)
            Append(page);
        return std::move(out_);
    }

  private:
    // The page points into memory owned by the stream, so its bytes are copied before the next
    // libogg call can reuse it.
    void Append(const ogg_page& page) {
        out_.append(reinterpret_cast<const char*>(page.header),
                    static_cast<size_t>(page.header_len));
        out_.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    std::string out_;
};

}  // namespace

std::string SoundWriter::Wav(const Sound& sound, WavSample sample) {
    bool isFloat = sample == WavSample::F32;
    uint32_t width = sample == WavSample::U8 ? 1 : sample == WavSample::S16 ? 2 : 4;
    auto channels = static_cast<uint32_t>(sound.channels);
    uint32_t block = channels * width;
    auto frames = static_cast<uint32_t>(sound.frames());
    uint32_t data = frames * block;
    // Float samples need the extended format chunk and a "fact" chunk with the length.
    uint32_t fmtSize = isFloat ? 18 : 16;
    // This counts the chunk's 8-byte header and 4-byte body, whereas fmtSize is the body alone.
    uint32_t factSize = isFloat ? 12 : 0;
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes but includes the pad byte. Three mono U8
    // frames give 4 + 8 + 16 + 0 + 8 + 3 + 1 = 40, in a file of 48 bytes.
    PutLittle(out, 4 + 8 + fmtSize + factSize + 8 + data + (data & 1), 4);
    out += "WAVEfmt ";
    PutLittle(out, fmtSize, 4);
    // The WAVE format tag is 3 for IEEE float and 1 for integer PCM.
    PutLittle(out, isFloat ? 3 : 1, 2);
    PutLittle(out, channels, 2);
    PutLittle(out, static_cast<uint32_t>(sound.frequency), 4);
    PutLittle(out, static_cast<uint32_t>(sound.frequency) * block, 4);
    PutLittle(out, block, 2);
    PutLittle(out, width * 8, 2);
    if (isFloat) {
        // An extension length of zero; these two bytes bring the format chunk from 16 to 18.
        PutLittle(out, 0, 2);
        out += "fact";
        PutLittle(out, 4, 4);
        PutLittle(out, frames, 4);
    }
    out += "data";
    PutLittle(out, data, 4);
    // Counting whole frames keeps the samples written equal to the declared size; a trailing
    // partial frame is dropped.
    for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i)
        PutSample(out, sound.samples[i], sample);
    // RIFF chunks start on even offsets, so odd data gets a pad byte that the data size does not
    // count.
    if (data & 1) out.push_back('\0');
    return out;
}

std::string SoundWriter::OggVorbis(const Sound& sound, float quality) {
    VorbisEncoder encoder(sound.channels, sound.frequency, quality);
    constexpr size_t kChunk = 1024;
    size_t frames = sound.frames();
    // 2500 frames go in as 1024, 1024 and 452. An empty sound skips the loop and is only finished.
    for (size_t at = 0; at < frames; at += kChunk) {
        size_t count = std::min(kChunk, frames - at);
        encoder.Encode(sound.samples.data() + at * static_cast<size_t>(sound.channels),
                       static_cast<int>(count), sound.channels);
    }
    return encoder.Finish();
}

void SoundWriter::WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one check after flushing
    // covers them all.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace content
