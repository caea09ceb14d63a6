// One second of 48 kHz stereo from 64 playing sources (half mono, half stereo, each at its own
// volume) through the mixer, against a plain loop that sums the same decoded samples with the
// same gains.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/asset/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "util/BaselineReporter.h"

namespace {

constexpr int kSources = 64;
constexpr int64_t kFrames = engine::AudioClip::kMixRate;

struct Voice {
    std::shared_ptr<engine::AudioClip> clip;
    float gain;
};

// One-second clips of noise-like samples, so the sums are not constant.
std::vector<Voice> MakeVoices() {
    std::vector<Voice> voices;
    uint32_t seed = 12345;
    for (int i = 0; i < kSources; ++i) {
        const int channels = i % 2 == 0 ? 1 : 2;
        std::vector<float> pcm(static_cast<size_t>(kFrames * channels));
        for (float& sample : pcm) {
            seed = seed * 1664525u + 1013904223u;
            sample = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
        }
        voices.push_back({std::make_shared<engine::AudioClip>(engine::AudioClip::kMixRate, channels,
                                                              kFrames, std::move(pcm)),
                          0.2f + 0.01f * static_cast<float>(i)});
    }
    return voices;
}

// Takes the mix and keeps one sample of each chunk, so the work is not optimised away.
class Sink final : public engine::AudioOutput {
  public:
    void Write(std::span<const float> frames) override { total += frames[0]; }
    float total = 0.0f;
};

void BM_Mixer(benchmark::State& state) {
    engine::Engine engine;
    auto sink = std::make_shared<Sink>();
    engine::AudioMixer::Current().AddOutput(sink);
    for (const Voice& voice : MakeVoices()) {
        auto* source = engine::GameObject::Create("source")->AddComponent<engine::AudioSource>();
        source->SetClip(voice.clip);
        source->SetVolume(voice.gain);
        source->SetLoop(true);
        source->Play();
    }
    for (auto _ : state) {
        engine::AudioMixer::Current().Mix(kFrames);
        benchmark::DoNotOptimize(sink->total);
    }
}
BENCHMARK(BM_Mixer)->Unit(benchmark::kMillisecond);

void BM_PlainSum(benchmark::State& state) {
    const std::vector<Voice> voices = MakeVoices();
    std::vector<float> out(static_cast<size_t>(kFrames * 2));
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (const Voice& voice : voices) {
            const float* pcm = voice.clip->pcm().data();
            if (voice.clip->channels() == 1) {
                for (int64_t i = 0; i < kFrames; ++i) {
                    out[2 * i] += pcm[i] * voice.gain;
                    out[2 * i + 1] += pcm[i] * voice.gain;
                }
            } else {
                for (int64_t i = 0; i < 2 * kFrames; ++i)
                    out[i] += pcm[i] * voice.gain;
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainSum)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBaseline(argc, argv, "BM_Mixer", "BM_PlainSum");
}
