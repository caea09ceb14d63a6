#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/asset/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace host {

// Background noise: one clip of `sounds`, drawn at random from the engine's random source, is
// played over whatever the object's audio source plays, `interval` seconds after the previous
// one ended. A clip seldom follows itself: a repeated draw is drawn once more. While muted the
// timer holds.
class AmbientSound final : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    float interval = 5.0f;

  private:
    int32_t PickIndex();

    // Seconds since the last clip ended; negative while one plays.
    float lastPlay_ = 0.0f;
    engine::Ref<engine::AudioSource> audioSource_;
    int32_t prevIndex_ = -1;
};

}  // namespace host
