#pragma once

#include <cstdint>
#include <memory>

#include "engine/asset/AudioConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace host {

// One playing sound made by AudioManager: it sets up its audio source from `config` when it
// starts (the volume of the config's class is read then, once), plays each time it is enabled,
// and when the sound stops (or a looping one has played `playSecond`) destroys or deactivates
// its object.
class Audio final : public engine::Behaviour {
  public:
    void Play();
    void Stop();
    // Plays the kept sound again from the start: activates the object, or, when it is still
    // active (its sound ended this frame), runs the enable step itself.
    void Replay();

    void OnEnable() override;
    void Start() override;
    void Update() override;

    std::shared_ptr<engine::AudioConfig> config;
    bool ignorePause = false;
    // A looping sound stops after this many seconds of play; 0: no limit.
    float playSecond = 0.0f;
    bool autoDestroy = false;
    // Used when autoDestroy is false.
    bool autoDeactive = true;
    int32_t id = 0;
    engine::Ref<engine::AudioSource> audioSource;

  private:
    void Restart();

    float elapseTime_ = 0.0f;
    bool played_ = false;
};

}  // namespace host
