/*
 * Turns a play request into a game object with an Audio on it. Both Play overloads look up a
 * record entered by RegisterConfig and pass it to PlayProp, which replays the record's kept object
 * when that is idle and otherwise has PlayAudio load the config and build a new object. For a
 * cached sound the load's callback stores the new Audio in the record, where the next PlayProp
 * finds it. RegisterConfig has to come before Play, and objectContainer has to be set before Stop
 * can find anything.
 */
#include "host/audio/AudioManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "host/audio/Audio.h"
#include "host/audio/GameSound.h"
#include "host/res/XRes.h"

namespace host {

namespace {

// The index is signed because scripts pass it in, so the lower bound is tested before callers cast
// to size_t. With three classes, 0 to 2 pass while -1 and 3 fail.
bool IsClass(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(AudioManager::volumeLevel.size());
}

AudioManager& MakeInstance() {
    static AudioManager manager;
    // Until this runs GameSound::Play is empty and GameSound drops its sounds silently. The lambda
    // is needed to pick the string overload of Play.
    GameSound::Play = [](const std::string& define) { AudioManager::Play(define); };
    return manager;
}

}  // namespace

AudioManager& AudioManager::Instance() {
    // The initializer of a function-local static runs once, so the hook is set a single time,
    // before the first caller gets the instance.
    static AudioManager& instance = MakeInstance();
    return instance;
}

void AudioManager::RegisterConfig(int32_t id, const std::string& define, const std::string& resPath,
                                  bool cache, bool ignorePause) {
    AudioManager& self = Instance();
    // Both keys are checked first, so a failed registration leaves the maps agreeing.
    if (self.idMap_.contains(id)) {
        throw std::invalid_argument(
            fmt::format("[AudioManager.RegisterConfig]: id({0}) is already registered!", id));
    }
    if (self.defineMap_.contains(define)) {
        throw std::invalid_argument(fmt::format(
            "[AudioManager.RegisterConfig]: define({0}) is already registered!", define));
    }
    // One shared record goes into both maps, so an object kept after a Play by id is also found by
    // a Play by define.
    auto prop = std::make_shared<AudioProp>(
        AudioProp{define, id, resPath, cache, ignorePause, engine::Ref<Audio>()});
    self.idMap_.emplace(id, prop);
    self.defineMap_.emplace(define, prop);
}

void AudioManager::Play(const std::string& define) {
    AudioManager& self = Instance();
    auto found = self.defineMap_.find(define);
    if (found == self.defineMap_.end()) {
        engine::Log::Error("[AudioManager.Play]: Can't find define({0}) audio config!", define);
        return;
    }
    self.PlayProp(found->second);
}

void AudioManager::Play(int32_t id) {
    AudioManager& self = Instance();
    auto found = self.idMap_.find(id);
    if (found == self.idMap_.end()) {
        engine::Log::Error("[AudioManager.Play]: Can't find id({0}) audio config!", id);
        return;
    }
    self.PlayProp(found->second);
}

void AudioManager::PlayProp(const std::shared_ptr<AudioProp>& prop) {
    // Empty for an uncached sound, and for a cached one until its first load has finished. Both
    // cases go straight to PlayAudio.
    if (Audio* kept = prop->audio.Get()) {
        engine::AudioSource* source = kept->audioSource.Get();
        if (!source || !source->isPlaying()) {
            kept->Replay();
            return;
        }
        // It finishes on its own; the new object is the one kept from now on.
        kept->autoDestroy = true;
    }
    PlayAudio(prop);
}

void AudioManager::PlayAudio(const std::shared_ptr<AudioProp>& prop) {
    // The callback holds its own share of the record, and the instance is a static, so both
    // outlive a load that finishes later. Other Plays of the same sound may come in between.
    XRes::Load<engine::AudioConfig>(
        prop->res, [this, prop](std::shared_ptr<engine::AudioConfig> config) {
            // A config whose clip did not load would make an object that never ends.
            if (!config || !config->clip) {
                engine::Log::Error("[AudioManager.PlayAudio]: {0} Can't Load!", prop->res);
                return;
            }
            auto* object = engine::GameObject::Create(config->name());
            object->transform()->SetParent(objectContainer.Get(), false);
            object->SetActive(true);
            auto* audio = object->AddComponent<Audio>();
            audio->config = config;
            audio->ignorePause = prop->ignorePause;
            audio->autoDestroy = !prop->cache;
            if (prop->cache) KeepCached(*prop, audio);
            audio->id = prop->id;
        });
}

void AudioManager::KeepCached(AudioProp& prop, Audio* audio) {
    // Played again before the earlier load finished: the earlier object finishes on its own, as
    // when a kept sound is played again while it plays, or goes now if it has already ended, so
    // no second kept object is left over.
    if (Audio* earlier = prop.audio.Get(); earlier && earlier != audio) {
        if (earlier->gameObject()->activeSelf())
            earlier->autoDestroy = true;
        else
            engine::Object::Destroy(earlier->gameObject());
    }
    prop.audio = audio;
}

// Searches the container rather than the record, because the record refers to one kept object at
// most, while uncached sounds and released earlier ones exist only as children. Only the source is
// stopped here; no child is removed, so the indices hold during the loop. A sound still loading
// has no object yet and is not reached.
void AudioManager::Stop(int32_t id) {
    engine::Transform* container = Instance().objectContainer.Get();
    if (!container) return;
    for (int i = 0; i < container->childCount(); ++i) {
        engine::GameObject* child = container->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        Audio* audio = child->GetComponent<Audio>();
        if (!audio || audio->id != id) continue;
        if (engine::AudioSource* source = audio->audioSource.Get()) source->Stop();
    }
}

void AudioManager::SetVolumeLevel(int32_t index, float volume) {
    if (IsClass(index)) volumeLevel[static_cast<size_t>(index)] = volume;
}

float AudioManager::GetVolumeLevel(int32_t index) {
    return IsClass(index) ? volumeLevel[static_cast<size_t>(index)] : 1.0f;
}

void AudioManager::Mute(bool mute) {
    GameSound::mute = mute;
}

}  // namespace host
