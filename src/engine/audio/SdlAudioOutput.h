#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRing.h"

namespace engine {

// The sound device through SDL2. The main thread writes each frame's mix into a ring that the
// device's callback drains in real time; playback starts behind a short cushion of silence so a
// slow frame does not starve it. The callback never waits: an empty ring plays silence, a full
// one drops the newest frames (see kRingFrames). The caller has initialised SDL's audio subsystem.
class SdlAudioOutput final : public AudioOutput {
  public:
    // Frames of silence queued before playback starts (about 43 ms).
    static constexpr int kLatencyFrames = 2048;
    // Frames the ring holds: what the main thread runs ahead of the device beyond this is
    // dropped, so the delay stays under about 85 ms even when the two clocks drift apart.
    static constexpr int kRingFrames = 4096;

    // The default device at the mix rate in stereo float (SDL converts to what the device
    // takes); throws std::runtime_error with SDL's reason when it does not open.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Write(std::span<const float> frames) override;

  private:
    SdlAudioOutput();
    static void Callback(void* self, uint8_t* stream, int bytes);

    AudioRing ring_;
    uint32_t device_ = 0;
};

}  // namespace engine
