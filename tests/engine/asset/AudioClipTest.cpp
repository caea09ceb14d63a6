/*
 * Checks that WAV and Ogg Vorbis data decode into clips at one common mix rate without changing
 * length, pitch or level. Test sounds are synthesized as sine tones, encoded in memory and decoded
 * again, then judged by measured peaks and zero crossings, since lossy coding and resampling rule
 * out exact comparison. One case at the mix rate itself does compare sample by sample. The
 * remaining tests cover rounding of frame counts, files shorter than their headers claim, and
 * input that must be refused with an exception.
 */
#include "engine/asset/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>

#include "SoundWriter.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;
using Sound = content::SoundWriter::Sound;
using WavSample = content::SoundWriter::WavSample;

// Returns a view into the string, which must outlive it. A temporary passed inside a decode call
// is fine, as it lives until the end of that full expression.
std::span<const std::byte> Bytes(const std::string& file) {
    return std::as_bytes(std::span(file.data(), file.size()));
}

// `frames` frames of a sine of `hertz` at `amplitude` in the channels `amplitude` marks, silence
// in the others.
Sound Tone(int frequency, std::vector<float> amplitude, int64_t frames, double hertz) {
    Sound sound{frequency, static_cast<int>(amplitude.size()), {}};
    // Samples are interleaved: every frame adds one value per channel. Amplitudes {0.8, 0.4} at
    // the top of the sine add 0.8 and then 0.4. An amplitude of 0 keeps its place in the frame as
    // silence.
    for (int64_t i = 0; i < frames; ++i) {
        float s = static_cast<float>(
            std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / frequency));
        for (float a : amplitude)
            sound.samples.push_back(a * s);
    }
    return sound;
}

// The loudest sample and the zero crossings of one channel, leaving out the edges where the
// encoder and the resampler ramp.
struct Measure {
    float peak = 0;
    int crossings = 0;
};

Measure MeasureChannel(const AudioClip& clip, int channel) {
    Measure m;
    // A hundredth of the rate is 10 ms, or 480 frames at 48000 Hz, skipped at either end. The
    // expected crossing count subtracts the same 20 ms.
    int64_t edge = AudioClip::kMixRate / 100;
    auto pcm = clip.pcm();
    float previous = 0;
    for (int64_t i = edge; i < clip.pcmFrames() - edge; ++i) {
        float s = pcm[static_cast<size_t>(i * clip.channels() + channel)];
        m.peak = std::max(m.peak, std::abs(s));
        // The first measured frame has no predecessor and only sets `previous`; otherwise a tone
        // starting below zero would count one crossing too many. Zero itself counts as positive.
        if (i > edge && (previous < 0) != (s < 0)) ++m.crossings;
        previous = s;
    }
    return m;
}

// A peak of -1 marks a channel that must be audible without a fixed level, because the mix-down
// sets it. A peak of 0 demands silence within the tolerance, and any other value is the level to
// match.
struct DecodeCase {
    const char* name;
    std::function<std::string(const Sound&)> encode;
    Sound sound;
    int channels;  // after decoding
    // Expected peak of each decoded channel (the tone is at 440 Hz).
    std::vector<float> peaks;
    float tolerance;
};

// The sample format is captured by value, so the returned function stays valid after this call
// ends.
std::function<std::string(const Sound&)> Wav(WavSample sample) {
    return [sample](const Sound& s) { return content::SoundWriter::Wav(s, sample); };
}
// Fixes the quality, which gives this function the same one-argument shape as the encoders made by
// Wav, so both fit the `encode` field.
std::string Ogg(const Sound& s) {
    return content::SoundWriter::OggVorbis(s, 0.6f);
}

// No SDL_Init anywhere in this suite: decoding and conversion need no audio subsystem.
TEST(AudioClipTest, DecodesEveryFormatToTheMixRateKeepingLengthPitchAndLevel) {
    // The source rates lie below, at and above 44100 Hz, and one frame count is odd. The
    // multichannel cases put the tone in one channel, so a wrong channel order shows up as sound
    // on the wrong side.
    const DecodeCase cases[] = {
        {"8-bit mono 22050", Wav(WavSample::U8), Tone(22050, {0.5f}, 11025, 440), 1, {0.5f}, 0.03f},
        {"16-bit stereo 44100",
         Wav(WavSample::S16),
         Tone(44100, {0.8f, 0.4f}, 44100, 440),
         2,
         {0.8f, 0.4f},
         0.02f},
        {"16-bit mono 8000", Wav(WavSample::S16), Tone(8000, {0.7f}, 4001, 440), 1, {0.7f}, 0.03f},
        {"float stereo 48000",
         Wav(WavSample::F32),
         Tone(48000, {0.3f, 0.9f}, 24000, 440),
         2,
         {0.3f, 0.9f},
         0.01f},
        // Quad has no place on a stereo mix: it is mixed down, left to left.
        {"16-bit quad 32000",
         Wav(WavSample::S16),
         Tone(32000, {0.8f, 0, 0, 0}, 16000, 440),
         2,
         {-1, 0},
         0.02f},
        {"Ogg mono 44100", &Ogg, Tone(44100, {0.5f}, 30000, 440), 1, {0.5f}, 0.06f},
        {"Ogg stereo 32000", &Ogg, Tone(32000, {0.6f, 0.2f}, 64000, 440), 2, {0.6f, 0.2f}, 0.06f},
        // Vorbis puts 5.1 as FL C FR RL RR LFE: a tone on its third channel is the right one.
        {"Ogg 5.1 48000", &Ogg, Tone(48000, {0, 0, 0.8f, 0, 0, 0}, 24000, 440), 2, {0, -1}, 0.02f},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = c.encode(c.sound);
        // An Ogg stream starts with the bytes OggS, so the decoder is picked from the encoded data
        // and the table needs no extra field.
        bool ogg = file.starts_with("OggS");
        auto clip =
            ogg ? AudioClip::FromOgg(Bytes(file), c.name) : AudioClip::FromWav(Bytes(file), c.name);
        int64_t frames = static_cast<int64_t>(c.sound.frames());
        EXPECT_EQ(clip->frequency(), c.sound.frequency);
        ASSERT_EQ(clip->channels(), c.channels);
        // samples() counts frames at the file's own rate and pcmFrames() those at the mix rate.
        // The 4001 frames at 8000 Hz become 4001 x 48000 / 8000 = 24006.
        EXPECT_EQ(clip->samples(), frames);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(frames) / c.sound.frequency);
        EXPECT_EQ(clip->pcmFrames(), AudioClip::FramesAtMixRate(frames, c.sound.frequency));
        double seconds = static_cast<double>(frames) / c.sound.frequency;
        for (int channel = 0; channel < c.channels; ++channel) {
            SCOPED_TRACE(channel);
            Measure m = MeasureChannel(*clip, channel);
            float peak = c.peaks[static_cast<size_t>(channel)];
            if (peak < 0) {
                // A mixed-down channel: clearly there, at a level the mix-down chooses.
                EXPECT_GT(m.peak, 0.2f);
            } else {
                EXPECT_NEAR(m.peak, peak, c.tolerance);
            }
            // A sine crosses zero twice per period. Half a second at 440 Hz, less the 20 ms of
            // edges, gives 2 x 440 x 0.48 = 422.4 crossings, and 3 either way are allowed. A
            // silent channel has no pitch to check.
            if (peak != 0) {
                EXPECT_NEAR(m.crossings, 2 * 440 * (seconds - 0.02), 3);
            }
        }
        // Resampling and lossy coding can overshoot the source level, so the range is checked on
        // every sample, edges included.
        for (float s : clip->pcm())
            ASSERT_TRUE(s >= -1 && s <= 1);
    }
}

TEST(AudioClipTest, SamplesAtTheMixRateArrivesUnchanged) {
    // Float samples at the mix rate need neither a format nor a rate conversion, which is why
    // exact equality can be asked for. The two differing amplitudes, one of them negative, would
    // reveal swapped channels or a lost sign.
    Sound sound = Tone(AudioClip::kMixRate, {0.25f, -0.5f}, 1000, 1000);
    std::string file = content::SoundWriter::Wav(sound, WavSample::F32);
    auto clip = AudioClip::FromWav(Bytes(file), "exact.wav");
    // Stops the test on a size mismatch, since the loop below indexes both buffers by the source's
    // length.
    ASSERT_EQ(clip->pcm().size(), sound.samples.size());
    for (size_t i = 0; i < sound.samples.size(); ++i)
        ASSERT_EQ(clip->pcm()[i], sound.samples[i]);
}

TEST(AudioClipTest, FramesAtMixRateRounds) {
    EXPECT_EQ(AudioClip::FramesAtMixRate(44100, 44100), 48000);
    EXPECT_EQ(AudioClip::FramesAtMixRate(1, 44100), 1);  // 1.088
    EXPECT_EQ(AudioClip::FramesAtMixRate(3, 96000), 2);  // 1.5 rounds up
    EXPECT_EQ(AudioClip::FramesAtMixRate(0, 22050), 0);
    // Three minutes of sound: 3,969,000 frames become 8,640,000. Multiplying the frames by 48000
    // first gives 190,512,000,000, so that arithmetic needs 64 bits.
    EXPECT_EQ(AudioClip::FramesAtMixRate(22050 * 180, 22050), 48000 * 180);
}

TEST(AudioClipTest, AHeaderLengthThatDiffersFromTheDecodedOneWarnsNamingTheClip) {
    // The data chunk promises more frames than the file holds.
    std::string wav = content::SoundWriter::Wav(Tone(22050, {0.5f}, 2000, 440));
    // Cutting from the end leaves the header, with its promise of 2000 frames, as it was.
    wav.resize(wav.size() - 1000);
    // The last page is cut short: its granule position promises frames that never come.
    std::string ogg = content::SoundWriter::OggVorbis(Tone(44100, {0.5f}, 4 * 44100, 440));
    ogg.resize(ogg.size() - 200);
    struct Case {
        const char* name;
        std::shared_ptr<AudioClip> (*decode)(std::span<const std::byte>, std::string_view);
        // References suffice because both strings are locals that outlive the table.
        const std::string& file;
        int64_t header;
    } cases[] = {{"cut.wav", &AudioClip::FromWav, wav, 2000},
                 {"cut.ogg", &AudioClip::FromOgg, ogg, 4 * 44100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto clip = c.decode(Bytes(c.file), c.name);
        // A shortened file still decodes. The clip reports the frames it really got, and its
        // mix-rate length is derived from that number and not from the header's.
        EXPECT_LT(clip->samples(), c.header);
        EXPECT_GT(clip->samples(), 0);
        EXPECT_EQ(clip->pcmFrames(),
                  AudioClip::FramesAtMixRate(clip->samples(), clip->frequency()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.name)) << c.name;
        // The warning quotes the promised length, for example "2000 samples" for the WAV.
        EXPECT_TRUE(log.Contains(std::to_string(c.header) + " samples"));
    }
    // Counterpart to the cases above: when header and data agree, nothing is logged at any level.
    engine::LogCapture log;
    AudioClip::FromOgg(Bytes(content::SoundWriter::OggVorbis(Tone(44100, {0.5f}, 4410, 440))),
                       "whole.ogg");
    AudioClip::FromWav(Bytes(content::SoundWriter::Wav(Tone(44100, {0.5f}, 4410, 440))),
                       "whole.wav");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioClipTest, AFileThatDoesNotDecodeThrowsNamingTheClipAndTheReason) {
    std::string wav = content::SoundWriter::Wav(Tone(22050, {0.5f}, 100, 440));
    std::string ogg = content::SoundWriter::OggVorbis(Tone(22050, {0.5f}, 100, 440));
    std::string garbage(300, 'x');
    struct Case {
        const char* name;
        std::shared_ptr<AudioClip> (*decode)(std::span<const std::byte>, std::string_view);
        // Held by value, unlike in the previous test, because several entries are built from
        // temporaries such as substr results.
        std::string file;
        const char* reason;  // empty: SDL's own words
    } cases[] = {
        {"garbage.wav", &AudioClip::FromWav, garbage, ""},
        {"header-only.wav", &AudioClip::FromWav, wav.substr(0, 20), ""},
        {"empty.wav", &AudioClip::FromWav, "", ""},
        // A tiny file at a tiny rate would expand into a huge clip at the mix rate.
        {"slow.wav", &AudioClip::FromWav, content::SoundWriter::Wav(Tone(500, {0.5f}, 10, 50)),
         "a rate of 500 Hz; clips decode from 1000 to 384000 Hz"},
        {"garbage.ogg", &AudioClip::FromOgg, garbage, "not Ogg Vorbis data"},
        {"headers-cut.ogg", &AudioClip::FromOgg, ogg.substr(0, 100), ""},
        {"empty.ogg", &AudioClip::FromOgg, "", ""},
        {"wav-as.ogg", &AudioClip::FromOgg, wav, "not Ogg Vorbis data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.decode(Bytes(c.file), c.name);
            // Reached only when no exception was thrown. An exception of a type not derived from
            // std::runtime_error passes the handler and ends the whole test as a failure.
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            std::string prefix = std::string(c.name) + ": ";
            EXPECT_TRUE(message.starts_with(prefix)) << message;
            // Something must follow the prefix, so an error with an empty reason does not pass
            // even where the exact wording is left open.
            EXPECT_GT(message.size(), prefix.size()) << message;
            // The full text is compared just for reasons worded by the engine; SDL's wording may
            // differ between its versions.
            if (*c.reason) {
                EXPECT_EQ(message, prefix + c.reason);
            }
        }
    }
}

}  // namespace
