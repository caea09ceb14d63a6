#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The listener's pause holds every source that does not ignore it; its volume scales the mix.
// Both are the running engine's (kept by its mixer, reset with each engine); the mix needs no
// listener object, the component is where scenes and scripts find them.
class AudioListener final : public Behaviour {
  public:
    static bool pause();
    static void SetPause(bool pause);
    static float volume();
    static void SetVolume(float volume);  // clamped to [0, 1]; default 1
};

}  // namespace engine
