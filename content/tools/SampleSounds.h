#pragma once

#include <filesystem>

namespace content {

// The sample game's sounds, made in code (tones, envelopes and filtered noise from a fixed seed)
// so that no sound is checked in and every build writes the same bytes.
class SampleSounds {
  public:
    // Writes every sound below the content tree `tree`: "sounds/click.wav" (mono, 22050 Hz,
    // 16-bit), "sounds/toggle.wav" (mono, 44100 Hz), "sounds/coin.ogg" (stereo, 44100 Hz),
    // "sounds/alarm.ogg" (a seamless loop, mono, 48000 Hz), "sounds/wind.ogg" and
    // "sounds/birds.ogg" (ambience, stereo, 32000 Hz), making folders. Throws std::runtime_error
    // when a file cannot be written.
    static void WriteAll(const std::filesystem::path& tree);
};

}  // namespace content
