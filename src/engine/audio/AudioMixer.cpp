/*
 * Turns clock time into stereo frames: the clock hook calls Step, which works out how many frames
 * are due, Mix cuts them into chunks, and MixChunk lets the sources add to one shared buffer
 * before the outputs get it. A static pointer holds the mixer, filled by Current and emptied by
 * the engine's shutdown hook.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AudioMixer& AudioMixer::Current() {
    Engine& engine = Engine::Current();
    if (!current_) current_.reset(new AudioMixer(engine));
    return *current_;
}

AudioMixer* AudioMixer::Find() {
    return current_.get();
}

AudioMixer::AudioMixer(Engine& engine)
    : engine_(engine), buffer_(static_cast<size_t>(kChunkFrames * kChannels)) {
    clockHook_ = engine_.ClockHooks().Add(kHookOrder, [] {
        if (current_) current_->Step(Time::unscaledDeltaTimeAsDouble());
    });
    engine_.ShutdownHooks().Add(0, [] { current_.reset(); });
}

AudioMixer::~AudioMixer() {
    engine_.ClockHooks().Remove(clockHook_);
}

void AudioMixer::AddOutput(std::shared_ptr<AudioOutput> output) {
    if (output) outputs_.push_back(std::move(output));
}

void AudioMixer::RemoveOutput(const AudioOutput* output) {
    std::erase_if(outputs_, [output](const auto& o) { return o.get() == output; });
}

void AudioMixer::Step(double seconds) {
    clockSeconds_ += std::max(0.0, seconds);
    // A hair of slack so sums of 1/60 land on whole frames.
    const auto target = static_cast<int64_t>(std::floor(clockSeconds_ * kRate + 1e-6));
    // The target comes from the total time, so rounding does not build up: three steps of 0.01001
    // s at 48000 Hz give 480, 480 and 481 frames.
    const int64_t frames = target - clockFrames_;
    clockFrames_ = target;
    Mix(frames);
}

void AudioMixer::Mix(int64_t frames) {
    // 2500 frames go out as 1024, 1024 and 452, which keeps every chunk within buffer_.
    for (int64_t done = 0; done < frames; done += kChunkFrames)
        MixChunk(std::min(kChunkFrames, frames - done));
    mixedFrames_ += std::max<int64_t>(frames, 0);
}

void AudioMixer::MixChunk(int64_t frames) {
    std::span<float> out(buffer_.data(), static_cast<size_t>(frames * kChannels));
    const bool audible = !outputs_.empty();
    // Sources add to what is there, so the previous chunk must be cleared first.
    if (audible) std::fill(out.begin(), out.end(), 0.0f);
    // MixInto must not create or destroy a source: that would change sources_ during this loop.
    for (AudioSource* source : sources_)
        source->MixInto(out, listenerVolume_, listenerPause_, audible);
    for (const auto& output : outputs_)
        output->Write(out);
}

void AudioMixer::Add(AudioSource* source) {
    sources_.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) {
    std::erase(sources_, source);
}

}  // namespace engine
