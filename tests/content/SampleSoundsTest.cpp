/*
 * Writes the sample sounds into two folders, compares the files byte for byte, and decodes the
 * first set to compare rate, channels, length and loudness with a table. The file's extension
 * picks the WAV or the Ogg decoder.
 */
#include "SampleSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/asset/AudioClip.h"
#include "engine/core/Log.h"
#include "fixtures/FixtureTree.h"
#include "support/TempFolder.h"

namespace {

using engine::AudioClip;

// Every sound the generator writes loads through the engine's decoders as described, without a
// length warning, and the same bytes come out on every run.
TEST(SampleSoundsTest, EverySoundDecodesWithItsRateChannelsAndLength) {
    support::TempFolder first, second;
    content::SampleSounds::WriteAll(first.Path());
    content::SampleSounds::WriteAll(second.Path());
    const struct {
        const char* file;
        int frequency;
        int channels;
        float seconds;
    } sounds[] = {
        {"sounds/click.wav", 22050, 1, 0.04f}, {"sounds/toggle.wav", 44100, 1, 0.16f},
        {"sounds/coin.ogg", 44100, 2, 0.6f},   {"sounds/alarm.ogg", 48000, 1, 1.0f},
        {"sounds/wind.ogg", 32000, 2, 2.5f},   {"sounds/birds.ogg", 32000, 2, 3.0f},
    };
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.file);
        std::string bytes = fixtures::ReadFile(first.Path() / s.file);
        EXPECT_EQ(bytes, fixtures::ReadFile(second.Path() / s.file));
        // Starts before the decoding, so that a message logged by the decoder is caught and fails
        // the check for an empty log.
        engine::LogCapture log;
        // A view, not a copy: `bytes` has to outlive the decoder's use of it.
        auto data = std::as_bytes(std::span(bytes.data(), bytes.size()));
        auto clip = std::string_view(s.file).ends_with(".wav") ? AudioClip::FromWav(data, s.file)
                                                               : AudioClip::FromOgg(data, s.file);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(clip->frequency(), s.frequency);
        EXPECT_EQ(clip->channels(), s.channels);
        EXPECT_NEAR(clip->length(), s.seconds, 1e-3);
        float peak = 0;
        for (float sample : clip->pcm())
            peak = std::max(peak, std::abs(sample));
        // The loudest sample must be clearly above silence and stay below full scale, which is 1.0
        // for float samples.
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 1.0f);
    }
}

}  // namespace
