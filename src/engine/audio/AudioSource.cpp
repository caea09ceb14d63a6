/*
 * Holds the play state of one clip voice and a list of one-shot voices, and mixes them when the
 * mixer calls MixInto. The control methods only change flags and positions; sound is made and
 * voices end in MixInto. A source registers with the mixer for its whole life, so one that is
 * stopped or disabled is still called and adds nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::AudioSource() {
    AudioMixer::Current().Add(this);
}

AudioSource::~AudioSource() {
    // Find, not Current: the mixer may already have gone with its engine, and a destructor should
    // not make a new one.
    if (AudioMixer* mixer = AudioMixer::Find()) mixer->Remove(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clipPlaying_ = false;
    clip_ = std::move(clip);
    // The new voice starts at position 0. One-shots and the paused flag stay as they were.
    voice_ = AudioVoice(clip_);
}

// The source's own flags are refreshed one by one as an object turns active, so a sibling's
// OnEnable may play it before its own OnEnable ran: the object's state decides.
bool AudioSource::CanPlay() const {
    if (enabled() && gameObject()->activeInHierarchy()) return true;
    Log::Warning("Can not play an audio source that is disabled or on an inactive object ('{0}')",
                 gameObject()->name());
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay()) return;
    // Only a clip in progress, paused or not, rewinds; a stopped one keeps the position SetTime
    // gave it.
    if (clipPlaying_) voice_.SetPosition(0.0);
    clipPlaying_ = true;
    // This also releases one-shots that a pause was holding.
    paused_ = false;
}

void AudioSource::Stop() {
    clipPlaying_ = false;
    paused_ = false;
    oneShots_.clear();
    voice_.SetPosition(0.0);
}

void AudioSource::Pause() {
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    // A negative or not-a-number scale becomes 0. The pause flag is left alone, so a one-shot
    // added to a paused source waits for UnPause or Play.
    oneShots_.emplace_back(std::move(clip), std::max(0.0f, volumeScale));
}

bool AudioSource::isPlaying() const {
    return !paused_ && (clipPlaying_ || !oneShots_.empty());
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampedOrKept(volume, 0.0f, 1.0f, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = ClampedOrKept(pitch, -3.0f, 3.0f, pitch_);
}

float AudioSource::time() const {
    return static_cast<float>(voice_.position() / AudioClip::kMixRate);
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || std::isnan(seconds)) return;
    const double frames = static_cast<double>(seconds) * AudioClip::kMixRate;
    voice_.SetPosition(std::clamp(frames, 0.0, static_cast<double>(clip_->pcmFrames())));
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = ClampedOrKept(blend, 0.0f, 1.0f, spatialBlend_);
}

void AudioSource::PlayIfOnAwake() {
    if (playOnAwake_ && clip_ && isActiveAndEnabled()) Play();
}

void AudioSource::MixInto(std::span<float> out, float listenerVolume, bool listenerPaused,
                          bool audible) {
    // Returning before any voice is mixed is what holds their positions.
    if (paused_ || (listenerPaused && !ignoreListenerPause_)) return;
    const double step = std::max(0.0f, pitch_);
    const bool heard = audible && !mute_;
    // The factors multiply: volume 0.5, listener 0.5 and a one-shot scale of 0.8 give that shot a
    // gain of 0.2.
    const float gain = volume_ * listenerVolume;
    // A voice that ends has put itself back at 0, so the next Play starts from the beginning.
    if (clipPlaying_ && !voice_.Mix(out, gain, step, loop_, heard)) clipPlaying_ = false;
    // One-shots share the source's pitch but do not loop; each is dropped in the mix that reaches
    // its end.
    std::erase_if(oneShots_, [&](AudioVoice& shot) {
        return !shot.Mix(out, gain * shot.gain(), step, false, heard);
    });
}

void AudioSource::OnEnable() {
    PlayIfOnAwake();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
