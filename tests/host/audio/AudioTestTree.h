#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioFrameRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace audio_test {

// Frames of the mix in one frame of the fixed 1/60 s clock.
constexpr int64_t kFrameMix = 800;

// A mono 16-bit WAV at the mix rate whose every sample is `level`.
void WriteConstantWav(const std::filesystem::path& file, int64_t frames, float level);

// A fresh app whose built-in folder holds the sounds of the tests, a "Sounds" container handed
// to AudioManager, and a recorder of the mix. Registrations outlive a test, so each test takes
// its own ids and defines (Id, Define); mute, the volume classes and the listener are reset.
//
// Built-in sounds, all mono at the mix rate: "sounds/quarter" (0.25 s at 0.5, NORMAL),
// "sounds/minor" (the same clip, MINOR), "sounds/loop" (0.25 s at 0.5, looping), "sounds/broken"
// (a clip that does not decode), "sounds/nothing" (a path with no file).
class AudioTestTree : public ::testing::Test {
  protected:
    AudioTestTree();
    ~AudioTestTree() override;

    // A new id for this test, and a define made unique by the test's name.
    static int32_t Id();
    static std::string Define(const std::string& name);

    // Registers a new id and define for `res`; returns the id.
    int32_t Register(const std::string& define, const std::string& res, bool cache = false,
                     bool ignorePause = false);
    // Runs frames (in real time: clips load on workers) until the container holds `count`
    // children.
    ::testing::AssertionResult RunUntilChildren(int count);
    engine::GameObject* Child(int index) const;
    // The largest sample heard in mix frames [from, to).
    float Peak(int64_t from, int64_t to) const { return recorder->Peak(from, to); }

    support::TempFolder tmp;
    engine::LogCapture log;
    engine::Engine engine;
    engine::GameObject* sounds = nullptr;
    std::shared_ptr<engine::AudioFrameRecorder> recorder;
};

}  // namespace audio_test
