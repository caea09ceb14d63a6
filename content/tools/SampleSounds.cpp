#include "SampleSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "SoundWriter.h"

namespace content {

namespace {

using Sound = SoundWriter::Sound;

constexpr double kTau = 2 * std::numbers::pi;

Sound Silence(int frequency, int channels, double seconds) {
    auto frames = static_cast<size_t>(std::lround(seconds * frequency));
    return {frequency, channels, std::vector<float>(frames * static_cast<size_t>(channels))};
}

// Adds `value(t)` (t in seconds from `start`) to one channel, or to all when `channel` is -1.
template <class F>
void Mix(Sound& sound, double start, double seconds, int channel, F value) {
    auto first = static_cast<size_t>(std::lround(start * sound.frequency));
    size_t count = std::min(static_cast<size_t>(std::lround(seconds * sound.frequency)),
                            sound.frames() - std::min(first, sound.frames()));
    auto channels = static_cast<size_t>(sound.channels);
    for (size_t i = 0; i < count; ++i) {
        float v = static_cast<float>(value(static_cast<double>(i) / sound.frequency));
        for (size_t c = 0; c < channels; ++c) {
            if (channel < 0 || static_cast<size_t>(channel) == c)
                sound.samples[(first + i) * channels + c] += v;
        }
    }
}

// A quick rise and an exponential fall of `decay` seconds.
double Pluck(double t, double decay) {
    return std::min(1.0, t / 0.002) * std::exp(-t / decay);
}

// Fades the ends so a sound starts and stops without a click.
void FadeEdges(Sound& sound, double seconds) {
    auto fade = static_cast<size_t>(seconds * sound.frequency);
    size_t frames = sound.frames();
    auto channels = static_cast<size_t>(sound.channels);
    for (size_t i = 0; i < std::min(fade, frames); ++i) {
        float gain = static_cast<float>(i) / static_cast<float>(fade);
        for (size_t c = 0; c < channels; ++c) {
            sound.samples[i * channels + c] *= gain;
            sound.samples[(frames - 1 - i) * channels + c] *= gain;
        }
    }
}

// Uniform in [-1, 1) from the engine-independent bits of a seeded generator, so the noise is the
// same with every standard library.
class Noise {
  public:
    explicit Noise(uint32_t seed) : random_(seed) {}
    double Next() { return static_cast<double>(random_() >> 8) / 8388608.0 - 1.0; }

  private:
    std::mt19937 random_;
};

Sound Click() {
    Sound sound = Silence(22050, 1, 0.04);
    Noise noise(11);
    Mix(sound, 0, 0.04, -1, [&](double t) {
        return (0.5 * noise.Next() + 0.5 * std::sin(kTau * 2200 * t)) * Pluck(t, 0.006);
    });
    return sound;
}

Sound Toggle() {
    Sound sound = Silence(44100, 1, 0.16);
    for (auto [start, hertz] : {std::pair{0.0, 660.0}, std::pair{0.07, 990.0}}) {
        Mix(sound, start, 0.09, -1,
            [h = hertz](double t) { return 0.45 * std::sin(kTau * h * t) * Pluck(t, 0.03); });
    }
    return sound;
}

// Two bright partials ringing out, the higher one a little later and wider.
Sound Coin() {
    Sound sound = Silence(44100, 2, 0.6);
    for (int channel : {0, 1}) {
        double spread = channel == 0 ? 0.0 : 0.004;
        Mix(sound, 0, 0.6, channel,
            [](double t) { return 0.35 * std::sin(kTau * 987.77 * t) * Pluck(t, 0.12); });
        Mix(sound, 0.06 + spread, 0.54, channel, [](double t) {
            return 0.3 * std::sin(kTau * 1318.51 * t) * Pluck(t, 0.15) +
                   0.08 * std::sin(kTau * 2637.02 * t) * Pluck(t, 0.05);
        });
    }
    FadeEdges(sound, 0.005);
    return sound;
}

// Half a second of each tone; both halves hold whole cycles, so the loop joins without a click.
Sound Alarm() {
    Sound sound = Silence(48000, 1, 1.0);
    for (auto [start, hertz] : {std::pair{0.0, 880.0}, std::pair{0.5, 660.0}}) {
        Mix(sound, start, 0.5, -1, [h = hertz](double t) {
            double phase = kTau * h * t;
            return 0.4 * std::sin(phase) + 0.12 * std::sin(3 * phase);
        });
    }
    return sound;
}

// Noise through a low-pass whose opening and level drift in slow gusts; each side its own.
Sound Wind() {
    Sound sound = Silence(32000, 2, 2.5);
    for (int channel : {0, 1}) {
        Noise noise(channel == 0 ? 21u : 22u);
        double low = 0;
        double offset = channel * 1.3;
        Mix(sound, 0, 2.5, channel, [&](double t) {
            double gust = 0.5 + 0.5 * std::sin(kTau * 0.4 * t + offset);
            double opening = 0.01 + 0.04 * gust;
            low += opening * (noise.Next() - low);
            return low * (0.6 + 1.2 * gust);
        });
    }
    FadeEdges(sound, 0.25);
    return sound;
}

// Chirps that sweep up and fall back at seeded times, places and pitches, over a faint hush.
Sound Birds() {
    Sound sound = Silence(32000, 2, 3.0);
    Noise noise(31);
    Mix(sound, 0, 3.0, -1, [&](double) { return 0.01 * noise.Next(); });
    Noise pick(32);
    for (int i = 0; i < 9; ++i) {
        double start = 0.1 + 2.6 * (pick.Next() + 1) / 2;
        double base = 2600 + 900 * pick.Next();
        double pan = (pick.Next() + 1) / 2;
        for (int channel : {0, 1}) {
            double gain = 0.3 * (channel == 0 ? 1 - pan : pan);
            double phase = 0;
            Mix(sound, start, 0.09, channel, [&](double t) {
                double arch = std::sin(std::numbers::pi * t / 0.09);
                phase += kTau * base * (1 + 0.35 * arch) / sound.frequency;
                return gain * std::sin(phase) * arch;
            });
        }
    }
    FadeEdges(sound, 0.1);
    return sound;
}

}  // namespace

void SampleSounds::WriteAll(const std::filesystem::path& tree) {
    std::filesystem::path sounds = tree / "sounds";
    SoundWriter::WriteFile(sounds / "click.wav", SoundWriter::Wav(Click()));
    SoundWriter::WriteFile(sounds / "toggle.wav", SoundWriter::Wav(Toggle()));
    SoundWriter::WriteFile(sounds / "coin.ogg", SoundWriter::OggVorbis(Coin()));
    SoundWriter::WriteFile(sounds / "alarm.ogg", SoundWriter::OggVorbis(Alarm()));
    SoundWriter::WriteFile(sounds / "wind.ogg", SoundWriter::OggVorbis(Wind()));
    SoundWriter::WriteFile(sounds / "birds.ogg", SoundWriter::OggVorbis(Birds()));
}

}  // namespace content
