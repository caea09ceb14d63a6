// Loading a 3-minute stereo 44100 Hz Ogg Vorbis clip (decoding, conversion to float at the mix
// rate, the length check) against vorbisfile called directly: ov_read_float into a vector of
// interleaved samples. The clip's rate is not the mixer's, so the load also resamples; the floor
// is that same direct decode followed by SDL's audio stream alone, which the load cannot beat.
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

constexpr int kRate = 44100;
constexpr int kSeconds = 180;

// Something like music: two voices moving through a scale over soft noise.
const std::string& Clip() {
    static const std::string file = [] {
        content::SoundWriter::Sound sound{kRate, 2, {}};
        sound.samples.reserve(static_cast<size_t>(kRate) * kSeconds * 2);
        uint32_t noise = 1;
        for (int i = 0; i < kRate * kSeconds; ++i) {
            double t = static_cast<double>(i) / kRate;
            int step = static_cast<int>(t * 4);
            double a = 220 * std::pow(2.0, (step % 12) / 12.0);
            double b = 330 * std::pow(2.0, ((step * 7) % 12) / 12.0);
            noise = noise * 1664525u + 1013904223u;
            double hiss = 0.02 * (static_cast<double>(noise >> 8) / 8388608.0 - 1);
            double tau = 2 * std::numbers::pi * t;
            sound.samples.push_back(static_cast<float>(0.3 * std::sin(tau * a) + hiss));
            sound.samples.push_back(static_cast<float>(0.3 * std::sin(tau * b) + hiss));
        }
        return content::SoundWriter::OggVorbis(sound);
    }();
    return file;
}

std::span<const std::byte> ClipBytes() {
    return std::as_bytes(std::span(Clip().data(), Clip().size()));
}

struct Memory {
    const std::string* file;
    size_t at = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    size_t bytes = std::min(size * count, m->file->size() - m->at);
    std::memcpy(out, m->file->data() + m->at, bytes);
    m->at += bytes;
    return bytes / size;
}
int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    auto size = static_cast<ogg_int64_t>(m->file->size());
    ogg_int64_t to = whence == SEEK_SET   ? offset
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at) + offset
                                          : size + offset;
    if (to < 0 || to > size) return -1;
    m->at = static_cast<size_t>(to);
    return 0;
}
long Tell(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->at);
}

std::vector<float> DecodeDirectly() {
    Memory memory{&Clip()};
    OggVorbis_File vf;
    ov_open_callbacks(&memory, &vf, nullptr, 0, {&Read, &Seek, nullptr, &Tell});
    std::vector<float> pcm;
    pcm.reserve(static_cast<size_t>(kRate) * kSeconds * 2);
    float** planes;
    int link;
    for (long got; (got = ov_read_float(&vf, &planes, 4096, &link)) > 0;) {
        for (long i = 0; i < got; ++i) {
            pcm.push_back(planes[0][i]);
            pcm.push_back(planes[1][i]);
        }
    }
    ov_clear(&vf);
    return pcm;
}

void BM_ClipFromOgg(benchmark::State& state) {
    for (auto _ : state) {
        auto clip = engine::AudioClip::FromOgg(ClipBytes(), "bench.ogg");
        benchmark::DoNotOptimize(clip->pcm().data());
    }
}
BENCHMARK(BM_ClipFromOgg)->Unit(benchmark::kMillisecond);

void BM_VorbisDirect(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<float> pcm = DecodeDirectly();
        benchmark::DoNotOptimize(pcm.data());
    }
}
BENCHMARK(BM_VorbisDirect)->Unit(benchmark::kMillisecond);

void BM_VorbisDirectThenResample(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<float> pcm = DecodeDirectly();
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, kRate, AUDIO_F32SYS, 2,
                                                     engine::AudioClip::kMixRate);
        SDL_AudioStreamPut(stream, pcm.data(), static_cast<int>(pcm.size() * sizeof(float)));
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
    Clip();
    return RunAgainstBaselines(
        argc, argv,
        {{"BM_ClipFromOgg", "BM_VorbisDirect"}, {"BM_ClipFromOgg", "BM_VorbisDirectThenResample"}});
}
