/*
 * Builds the sound files and audio set-up that the tests share, and resets process-wide audio
 * state afterwards. The constructor points the application at a temporary folder, writes WAV clips
 * and the configs that name them, then gives AudioManager its container and the current mixer its
 * recorder. A test registers a config under a fresh id and define, triggers it, runs frames until
 * the sound objects exist, and reads the result back from the recorder.
 */
#include "AudioTestTree.h"

#include <chrono>
#include <cmath>
#include <fstream>

#include "engine/asset/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/core/WorkerPool.h"
#include "host/audio/AudioManager.h"
#include "host/audio/GameSound.h"
#include "support/Frames.h"

namespace audio_test {

namespace fs = std::filesystem;

namespace {

// RIFF numbers are little-endian, so the low byte goes first whatever the host's byte order: 36 is
// written as 24 00 00 00 in hex.
void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void Put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The clip path goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string ConfigDocument(const std::string& clip, bool loop, int volume) {
    return R"({"type": "AudioConfig", "clip": ")" + clip + R"(", "loop": )" +
           (loop ? "true" : "false") + R"(, "volume": )" + std::to_string(volume) + "}";
}

}  // namespace

void WriteConstantWav(const fs::path& file, int64_t frames, float level) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const auto bytes = static_cast<uint32_t>(frames * 2);
    out << "RIFF";
    // The RIFF size leaves out its own eight bytes: 36 bytes of remaining header plus the samples.
    Put32(out, 36 + bytes);
    out << "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, engine::AudioClip::kMixRate);
    Put32(out, engine::AudioClip::kMixRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out << "data";
    Put32(out, bytes);
    // A level of 0.5 becomes 16384. Levels must stay below 1.0, since 32768 is one more than
    // int16_t can hold.
    const auto sample = static_cast<int16_t>(std::lround(level * 32768.0f));
    for (int64_t i = 0; i < frames; ++i)
        Put16(out, static_cast<uint16_t>(sample));
}

AudioTestTree::AudioTestTree() {
    // The folders must be set before BuiltinPath() is asked for, or the sounds would not land in
    // this test's temporary folder.
    engine::Application::SetFolders(tmp / "app", tmp / "data");
    fs::create_directories(tmp / "data");
    const fs::path builtin = engine::Application::BuiltinPath();
    WriteConstantWav(builtin / "sounds/quarter.wav", engine::AudioClip::kMixRate / 4, 0.5f);
    WriteText(builtin / "sounds/broken.wav", "RIFF....WAVEnot a sound at all");
    WriteText(builtin / "sounds/quarter.asset", ConfigDocument("sounds/quarter.wav", false, 0));
    WriteText(builtin / "sounds/minor.asset", ConfigDocument("sounds/quarter.wav", false, 1));
    WriteText(builtin / "sounds/loop.asset", ConfigDocument("sounds/quarter.wav", true, 0));
    WriteText(builtin / "sounds/broken.asset", ConfigDocument("sounds/broken.wav", false, 0));
    sounds = engine::GameObject::Create("Sounds");
    host::AudioManager::Instance().objectContainer = sounds->transform();
    recorder = std::make_shared<engine::AudioFrameRecorder>();
    engine::AudioMixer::Current().AddOutput(recorder);
}

AudioTestTree::~AudioTestTree() {
    host::AudioManager::Mute(false);
    for (int32_t i = 0; i < 3; ++i)
        host::AudioManager::SetVolumeLevel(i, 1.0f);
    engine::AudioListener::SetPause(false);
}

// The counter lasts for the whole process, so a registration left by an earlier test cannot share
// an id with a later one.
int32_t AudioTestTree::Id() {
    static int32_t next = 1000;
    return next++;
}

// Needs a running test, because current_test_info() is null outside one. "click" in test T of
// suite S becomes "S.T.click".
std::string AudioTestTree::Define(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name() + "." + name;
}

int32_t AudioTestTree::Register(const std::string& define, const std::string& res, bool cache,
                                bool ignorePause) {
    int32_t id = Id();
    host::AudioManager::RegisterConfig(id, Define(define), res, cache, ignorePause);
    return id;
}

::testing::AssertionResult AudioTestTree::RunUntilChildren(int count) {
    // Loads run on the pool. Waiting for it before each frame lands them after the same frames on
    // any machine, however loaded, so a short clip cannot end while a later load is on its way.
    return support::RunFramesUntil(
        engine,
        [&] {
            engine::WorkerPool::WaitIdle();
            return sounds->transform()->childCount() >= count;
        },
        {.wall = std::chrono::seconds(5), .pause = std::chrono::microseconds(200)},
        "the sound objects are made");
}

engine::GameObject* AudioTestTree::Child(int index) const {
    return sounds->transform()->GetChild(index)->gameObject();
}

}  // namespace audio_test
