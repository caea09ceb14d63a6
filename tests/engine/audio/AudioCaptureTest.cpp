/*
 * Runs an engine with a WAV capture attached to its mixer, then reads the file back through SDL
 * and checks its layout, length and last sample. The engine has to be destroyed before the file is
 * read, because that is what completes it. Another test covers a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavCaptureOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/TempFolder.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace {

using engine::WavCaptureOutput;

struct LoadedWav {
    SDL_AudioSpec layout{};
    std::vector<uint8_t> bytes;
};

LoadedWav Load(const std::filesystem::path& path) {
    LoadedWav wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // On failure the bytes stay empty, so the caller's size assertion stops it before it reads a
    // sample.
    if (!SDL_LoadWAV(path.c_str(), &wav.layout, &buffer, &length)) {
        ADD_FAILURE() << "SDL_LoadWAV: " << SDL_GetError();
        return wav;
    }
    // SDL owns the buffer, so the bytes are copied out before SDL_FreeWAV releases it.
    wav.bytes.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    return wav;
}

TEST(AudioCaptureTest, TheCaptureIsAWholeWavOfTheFramesRun) {
    struct Case {
        WavCaptureOutput::Format format;
        SDL_AudioFormat sdlFormat;
        int bytesPerSample;
    };
    const Case kCases[] = {{WavCaptureOutput::Format::Pcm16, AUDIO_S16LSB, 2},
                           {WavCaptureOutput::Format::Float32, AUDIO_F32LSB, 4}};
    support::TempFolder folder;
    for (const Case& c : kCases) {
        // Both formats write to the same path, so the second capture must replace the first
        // completely.
        const auto path = folder / "capture.wav";
        {
            engine::Engine engine;
            auto capture = std::make_shared<WavCaptureOutput>(path, c.format);
            engine::AudioMixer::Current().AddOutput(capture);
            auto* source = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
            source->SetClip(audio_test::ConstantClip(48000, {0.5f}));
            source->Play();
            engine.RunFrames(3);
        }  // the engine's end closes the capture
        LoadedWav wav = Load(path);
        EXPECT_EQ(wav.layout.freq, 48000);
        EXPECT_EQ(wav.layout.channels, 2);
        EXPECT_EQ(wav.layout.format, c.sdlFormat);
        // Three engine frames make 3 * 800 = 2400 audio frames. With two channels that is 9600
        // bytes as Pcm16 and 19200 as Float32.
        ASSERT_EQ(wav.bytes.size(), size_t{2400} * 2 * c.bytesPerSample);
        if (c.format == WavCaptureOutput::Format::Pcm16) {
            int16_t last = 0;
            std::memcpy(&last, wav.bytes.data() + wav.bytes.size() - 2, 2);
            // A level of 0.5 is half of 32768 as a 16-bit sample.
            EXPECT_EQ(last, 16384);
        } else {
            float last = 0;
            std::memcpy(&last, wav.bytes.data() + wav.bytes.size() - 4, 4);
            EXPECT_FLOAT_EQ(last, 0.5f);
        }
    }
}

TEST(AudioCaptureTest, AFileThatCannotBeMadeIsAnError) {
    support::TempFolder folder;
    // The missing parent folder is not created; the constructor throws straight away.
    EXPECT_THROW(WavCaptureOutput(folder / "missing" / "capture.wav"), std::runtime_error);
}

}  // namespace
