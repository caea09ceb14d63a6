/*
 * Bridges the main thread and SDL's audio thread: Write puts the mix into ring_ and Callback takes
 * it out, with no other state shared between them. The ring is filled with its cushion before the
 * device opens, so the first callbacks find samples waiting.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace engine {

SdlAudioOutput::SdlAudioOutput() : ring_(size_t{kRingFrames} * AudioMixer::kChannels) {
    // The cushion takes half the ring, leaving 2048 frames of room for the mix to run ahead.
    const std::vector<float> cushion(size_t{kLatencyFrames} * AudioMixer::kChannels, 0.0f);
    ring_.Write(cushion);
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    // Frames per callback: 512 stereo float frames are 4096 bytes, or 1024 samples from the ring.
    want.samples = 512;
    want.callback = &SdlAudioOutput::Callback;
    // The callback keeps this raw pointer; moving the unique_ptr does not move the object.
    want.userdata = output.get();
    SDL_AudioSpec have{};
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // On a throw the destructor runs with device_ still 0 and closes nothing.
    if (output->device_ == 0)
        throw std::runtime_error(std::string("cannot open the sound device: ") + SDL_GetError());
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing ends the callbacks, and must come before ring_ is destroyed, which happens after
    // this body.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudioOutput::Write(std::span<const float> frames) {
    ring_.Write(frames);
}

// SDL's audio thread.
void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    std::span<float> out(reinterpret_cast<float*>(stream),
                         static_cast<size_t>(bytes) / sizeof(float));
    output->ring_.Read(out);
}

}  // namespace engine
