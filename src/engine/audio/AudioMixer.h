#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/asset/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioSource;
class Engine;

// The engine's audio clock: one mixer per Engine sums every playing AudioSource (its clip and
// its one-shots) into stereo float frames at kRate and hands them to its outputs. It is made on
// first use (the first AudioSource, an output, the listener) and goes with its engine, closing
// its outputs. It steps in the engine's clock hooks by the frame's unscaled delta time: the time
// scale neither slows nor stops sound, the listener's pause holds the sources that do not ignore
// it. Fractions of a mix frame carry over, so on the fixed clock of 1/60 s every frame mixes
// exactly 800 frames and a clip ends (isPlaying false) in the frame whose mix reaches its end.
// Without outputs the sources still advance, with nothing summed.
//
// Tests read the mix by attaching a recorder before the frames they check:
//     auto recorder = std::make_shared<AudioFrameRecorder>();
//     AudioMixer::Current().AddOutput(recorder);
//     engine.RunFrames(2);  // recorder->frames() == 1600
// Main thread.
class AudioMixer {
  public:
    static constexpr int kRate = AudioClip::kMixRate;
    static constexpr int kChannels = 2;
    // Clock hook order.
    static constexpr int kHookOrder = 0;
    // Frames summed at a time.
    static constexpr int64_t kChunkFrames = 1024;

    // The running engine's mixer, made when it has none; throws std::logic_error without an
    // engine.
    static AudioMixer& Current();
    // The running engine's mixer if it was made.
    static AudioMixer* Find();

    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    void AddOutput(std::shared_ptr<AudioOutput> output);
    void RemoveOutput(const AudioOutput* output);

    bool listenerPause() const { return listenerPause_; }
    void SetListenerPause(bool pause) { listenerPause_ = pause; }
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume) { listenerVolume_ = volume; }

    // The clock hook's step: mixes what `seconds` more of the audio clock make, carrying the
    // fraction of a frame.
    void Step(double seconds);
    // Mixes `frames` frames now, outside the clock (benchmarks, tools).
    void Mix(int64_t frames);
    // Frames mixed since the mixer was made.
    int64_t mixedFrames() const { return mixedFrames_; }

    // Sources enter when made and leave when destroyed, in the order they were made.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

  private:
    explicit AudioMixer(Engine& engine);
    void MixChunk(int64_t frames);

    static inline std::unique_ptr<AudioMixer> current_;

    Engine& engine_;
    int clockHook_ = 0;
    std::vector<AudioSource*> sources_;
    std::vector<std::shared_ptr<AudioOutput>> outputs_;
    std::vector<float> buffer_;
    bool listenerPause_ = false;
    float listenerVolume_ = 1.0f;
    double clockSeconds_ = 0.0;
    int64_t clockFrames_ = 0;
    int64_t mixedFrames_ = 0;
};

}  // namespace engine
