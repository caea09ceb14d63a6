#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/asset/AudioConfig.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace host {

class Audio;

// Plays sounds the scripts registered by id and define: each Play loads the sound's AudioConfig
// through XRes and makes one object with an Audio under objectContainer, which destroys itself
// when the sound ends, or, for a cached sound, is kept inactive and reused. One instance for the
// whole run, made at first use (which also points GameSound::Play here). Main thread only.
class AudioManager {
  public:
    // One registered sound. The same record sits in both maps.
    struct AudioProp {
        std::string define;
        int32_t id = 0;
        std::string res;
        bool cache = false;
        bool ignorePause = false;
        // The kept object of a cached sound.
        engine::Ref<Audio> audio;
    };

    static AudioManager& Instance();

    // Throws std::invalid_argument when the id or the define is registered already; then
    // nothing is entered.
    static void RegisterConfig(int32_t id, const std::string& define, const std::string& resPath,
                               bool cache, bool ignorePause);
    static void Play(const std::string& define);
    static void Play(int32_t id);
    // Stops the sounds of that id among the active direct children of objectContainer.
    static void Stop(int32_t id);
    // Only the three classes have a level; other indices are ignored (Get gives 1).
    static void SetVolumeLevel(int32_t index, float volume);
    static float GetVolumeLevel(int32_t index);
    // Sets GameSound::mute: new sounds stop at once, the ambience holds.
    static void Mute(bool mute);

    // Indexed by AudioConfig::VolumeType.
    static inline std::array<float, static_cast<size_t>(engine::AudioConfig::VolumeType::END)>
        volumeLevel = {1.0f, 1.0f, 1.0f};

    engine::Ref<engine::Transform> objectContainer;

  private:
    void PlayProp(const std::shared_ptr<AudioProp>& prop);
    void PlayAudio(const std::shared_ptr<AudioProp>& prop);
    static void KeepCached(AudioProp& prop, Audio* audio);

    std::map<std::string, std::shared_ptr<AudioProp>> defineMap_;
    std::map<int32_t, std::shared_ptr<AudioProp>> idMap_;
};

}  // namespace host
