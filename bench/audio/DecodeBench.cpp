// Loading a 3-minute stereo 44100 Hz Ogg Vorbis clip (decoding, conversion to float at the mix
// rate, the length check) against vorbisfile called directly: ov_read_float into a vector of
// interleaved samples. The clip's rate is not the mixer's, so the load also resamples; the floor
// is that same direct decode followed by SDL's audio stream alone. The same pair at 48000 Hz,
// where nothing resamples, shows what the load adds to the decoder by itself.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "SoundWriter.h"
#include "engine/asset/AudioClip.h"
#include "util/BaselineReporter.h"

namespace {

// Both decode paths work on Ogg bytes already in memory, so neither disk access nor encoding is
// part of the figures. One path hands the bytes to the engine's clip loader; the other drives
// vorbisfile through read, seek and tell callbacks that move a cursor over the same string. Clip
// owns the encoded strings for the whole run, and main calls it first so that the slow first call,
// which synthesises and encodes, happens before timing starts.
constexpr int kRate = 44100;
constexpr int kSeconds = 180;

// Something like music: two voices moving through a scale over soft noise.
std::string MakeClip(int rate) {
    content::SoundWriter::Sound sound{rate, 2, {}};
    sound.samples.reserve(static_cast<size_t>(rate) * kSeconds * 2);
    uint32_t noise = 1;
    for (int i = 0; i < rate * kSeconds; ++i) {
        double t = static_cast<double>(i) / rate;
        // The step changes four times a second. At t = 1.3 it is 5, so the first voice is 220 *
        // 2^(5/12), about 293.7 Hz, and the second uses 35 % 12 = 11, about 622.9 Hz.
        int step = static_cast<int>(t * 4);
        double a = 220 * std::pow(2.0, (step % 12) / 12.0);
        double b = 330 * std::pow(2.0, ((step * 7) % 12) / 12.0);
        noise = noise * 1664525u + 1013904223u;
        // The shift keeps the top 24 bits, so the quotient lies in [0, 2) and the hiss within 0.02
        // of zero. With a 0.3 sine the peak stays near 0.32, well short of full scale.
        double hiss = 0.02 * (static_cast<double>(noise >> 8) / 8388608.0 - 1);
        double tau = 2 * std::numbers::pi * t;
        sound.samples.push_back(static_cast<float>(0.3 * std::sin(tau * a) + hiss));
        sound.samples.push_back(static_cast<float>(0.3 * std::sin(tau * b) + hiss));
    }
    return content::SoundWriter::OggVorbis(sound);
}

const std::string& Clip(int rate) {
    // Both strings are built on the first call, whichever rate is asked for. A rate other than
    // 44100 gets the mix-rate clip.
    static const std::string at44100 = MakeClip(44100);
    static const std::string at48000 = MakeClip(engine::AudioClip::kMixRate);
    return rate == 44100 ? at44100 : at48000;
}

// A cursor over a string it does not own. The position never passes the string's size, and the
// unsigned subtraction in Read depends on that.
struct Memory {
    const std::string* file;
    size_t at = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    size_t bytes = std::min(size * count, m->file->size() - m->at);
    std::memcpy(out, m->file->data() + m->at, bytes);
    m->at += bytes;
    // As with fread, the result counts items, not bytes; zero tells vorbisfile that the data has
    // ended.
    return bytes / size;
}
int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    auto size = static_cast<ogg_int64_t>(m->file->size());
    ogg_int64_t to = whence == SEEK_SET   ? offset
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at) + offset
                                          : size + offset;
    // A position equal to the size is valid, and the next Read then returns zero. A refused seek
    // leaves the cursor where it was.
    if (to < 0 || to > size) return -1;
    m->at = static_cast<size_t>(to);
    return 0;
}
long Tell(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->at);
}

std::vector<float> DecodeDirectly(int rate) {
    Memory memory{&Clip(rate)};
    OggVorbis_File vf;
    // The null third callback means ov_clear closes nothing. The decoder keeps a pointer to the
    // local cursor, so the cursor must live until ov_clear.
    ov_open_callbacks(&memory, &vf, nullptr, 0, {&Read, &Seek, nullptr, &Tell});
    std::vector<float> pcm;
    pcm.reserve(static_cast<size_t>(rate) * kSeconds * 2);
    float** planes;
    int link;
    // Each call yields up to 4096 frames, often fewer, and zero at the end of the stream. The
    // planes belong to the decoder and hold only until the next call, so they are interleaved at
    // once.
    for (long got; (got = ov_read_float(&vf, &planes, 4096, &link)) > 0;) {
        for (long i = 0; i < got; ++i) {
            pcm.push_back(planes[0][i]);
            pcm.push_back(planes[1][i]);
        }
    }
    ov_clear(&vf);
    return pcm;
}

void ClipFromOgg(benchmark::State& state, int rate) {
    const std::string& file = Clip(rate);
    for (auto _ : state) {
        auto clip =
            engine::AudioClip::FromOgg(std::as_bytes(std::span(file.data(), file.size())), "b.ogg");
        benchmark::DoNotOptimize(clip->pcm().data());
    }
}
void VorbisDirect(benchmark::State& state, int rate) {
    for (auto _ : state) {
        std::vector<float> pcm = DecodeDirectly(rate);
        benchmark::DoNotOptimize(pcm.data());
    }
}
void BM_ClipFromOgg(benchmark::State& state) {
    ClipFromOgg(state, kRate);
}
void BM_VorbisDirect(benchmark::State& state) {
    VorbisDirect(state, kRate);
}
void BM_ClipFromOgg48k(benchmark::State& state) {
    ClipFromOgg(state, engine::AudioClip::kMixRate);
}
void BM_VorbisDirect48k(benchmark::State& state) {
    VorbisDirect(state, engine::AudioClip::kMixRate);
}
BENCHMARK(BM_ClipFromOgg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VorbisDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipFromOgg48k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VorbisDirect48k)->Unit(benchmark::kMillisecond);

void BM_VorbisDirectThenResample(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<float> pcm = DecodeDirectly(kRate);
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, kRate, AUDIO_F32SYS, 2,
                                                     engine::AudioClip::kMixRate);
        SDL_AudioStreamPut(stream, pcm.data(), static_cast<int>(pcm.size() * sizeof(float)));
        // The resampler holds back its last samples until it is flushed; without this the
        // available count would miss the tail.
        SDL_AudioStreamFlush(stream);
        std::vector<float> out(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) /
                               sizeof(float));
        SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(float)));
        SDL_FreeAudioStream(stream);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_VorbisDirectThenResample)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Clip(kRate);
    return RunAgainstBaselines(argc, argv,
                               {{"BM_ClipFromOgg", "BM_VorbisDirect"},
                                {"BM_ClipFromOgg", "BM_VorbisDirectThenResample"},
                                {"BM_ClipFromOgg48k", "BM_VorbisDirect48k"}});
}
