#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/asset/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays a clip (and one-shots over it) into the mixer. A Behaviour: disabling it, or
// deactivating its object, stops it; enabling it plays its clip again when playOnAwake.
// Its clock is the mixer's: unscaled time, held by the listener's pause (AudioMixer.h). Play and
// PlayOneShot on a source whose object is inactive or that is disabled are refused (a warning).
class AudioSource final : public Behaviour {
  public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // stops what the old clip played
    // From the start (or from SetTime's position); restarts a playing or paused clip.
    void Play();
    void Stop();     // the clip and every one-shot; the position goes back to 0
    void Pause();    // holds the clip and the one-shots where they are; isPlaying false
    void UnPause();  // goes on from where Pause held it
    // Plays `clip` once over what plays, at volume × volumeScale; a source pause holds it too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // The clip or a one-shot plays. True while only the listener's pause holds it.
    bool isPlaying() const;

    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    // Clamped to [-3, 3]; below 0 is not supported and holds the position like 0.
    void SetPitch(float pitch);
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);  // clamped to the clip's length
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // 0 is plain two-dimensional sound, all the mixer makes; the value is kept for scripts.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // clamped to [0, 1]
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }  // silent but advancing

    // What enabling does when playOnAwake: plays the clip if the source is active and enabled.
    // Readers that set the fields after AddComponent (templates, copies) call it then.
    void PlayIfOnAwake();

    // The mixer's step: adds the next out.size() / 2 stereo frames of the clip and the one-shots,
    // times volume × `listenerVolume`, and advances them. `audible` false only advances.
    void MixInto(std::span<float> out, float listenerVolume, bool listenerPaused, bool audible);

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool CanPlay() const;

    std::shared_ptr<AudioClip> clip_;
    AudioVoice voice_;
    std::vector<AudioVoice> oneShots_;
    bool clipPlaying_ = false;
    bool paused_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    bool ignoreListenerPause_ = false;
    bool mute_ = false;
};

}  // namespace engine
