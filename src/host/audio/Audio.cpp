/*
 * Runs one sound from enable to end. Start configures the source, Restart resets the timing and
 * plays, and Update watches for the end and calls Stop, which also disposes of the object or
 * deactivates it.
 */
#include "host/audio/Audio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "host/audio/AudioManager.h"
#include "host/audio/GameSound.h"

namespace host {

void Audio::Play() {
    engine::AudioSource* source = audioSource.Get();
    if (!config || !source) return;
    // A muted sound counts as finished at once, so its object is destroyed or deactivated as the
    // flags say.
    if (GameSound::mute) {
        Stop();
        return;
    }
    source->Play();
    played_ = true;
}

void Audio::Stop() {
    if (engine::AudioSource* source = audioSource.Get(); source && source->isPlaying()) {
        source->Stop();
    }
    if (autoDestroy) {
        engine::Object::Destroy(gameObject());
    } else if (autoDeactive) {
        gameObject()->SetActive(false);
    }
}

void Audio::Replay() {
    if (gameObject()->activeSelf()) {
        Restart();
    } else {
        gameObject()->SetActive(true);
    }
}

void Audio::OnEnable() {
    Restart();
}

void Audio::Restart() {
    // The source may still be missing when OnEnable leads here before Start; Play then returns
    // early, and Start calls Restart again once the source exists.
    if (engine::AudioSource* source = audioSource.Get()) source->SetEnabled(true);
    elapseTime_ = 0.0f;
    played_ = false;
    Play();
}

void Audio::Start() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) {
        source = gameObject()->AddComponent<engine::AudioSource>();
        audioSource = source;
    }
    if (config) {
        source->SetClip(config->clip);
        source->SetLoop(config->loop);
        source->SetVolume(AudioManager::GetVolumeLevel(static_cast<int32_t>(config->volume)));
    }
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(0.0f);
    source->SetIgnoreListenerPause(ignorePause);
    Restart();
}

void Audio::Update() {
    engine::AudioSource* source = audioSource.Get();
    // The limit applies to looping sounds only. Time is added after this test, so it compares the
    // time up to the previous update.
    bool overTime = config && config->loop && playSecond != 0.0f && elapseTime_ >= playSecond;
    // `played_` keeps a sound that has not yet started from being taken for one that ended.
    if (played_ && (overTime || !source || !source->isPlaying())) Stop();
    elapseTime_ += engine::Time::deltaTime();
}

}  // namespace host
