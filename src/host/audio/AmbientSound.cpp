/*
 * Plays random background clips on a timer. Start finds or adds the audio source, and Update
 * advances the timer, picks a clip and plays it as a one-shot.
 */
#include "host/audio/AmbientSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "host/audio/GameSound.h"

namespace host {

void AmbientSound::Start() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    audioSource_ = source;
}

void AmbientSound::Update() {
    if (GameSound::mute || sounds.empty()) return;
    lastPlay_ += engine::Time::deltaTime();
    if (!(interval < lastPlay_)) return;
    const std::shared_ptr<engine::AudioClip>& clip = sounds[static_cast<size_t>(PickIndex())];
    engine::AudioSource* source = audioSource_.Get();
    // A missing clip (a reference that did not load) is a silent turn of one interval.
    if (!clip || !source) {
        lastPlay_ = 0.0f;
        return;
    }
    source->PlayOneShot(clip);
    // Starting below zero makes the wait begin at the clip's end: with a 3 second clip and an
    // interval of 5, the next draw comes just over 8 seconds from now.
    lastPlay_ = -clip->length();
}

int32_t AmbientSound::PickIndex() {
    // `sounds` must not be empty, or the modulo divides by zero; Update checks this first. With
    // four clips the same one follows itself about once in 16 draws.
    const auto count = static_cast<uint32_t>(sounds.size());
    auto index = static_cast<int32_t>(engine::Random::NextUInt() % count);
    if (index == prevIndex_) index = static_cast<int32_t>(engine::Random::NextUInt() % count);
    prevIndex_ = index;
    return index;
}

}  // namespace host
