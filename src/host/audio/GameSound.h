#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"

namespace host {

// Plays a registered define for an interface control: on a button's click, or a toggle's
// change (soundDefine turning on, soundDefine2 turning off). With autoPlay it listens to
// nothing and plays soundDefine each time its object becomes active.
class GameSound final : public engine::Behaviour {
  public:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::string soundDefine;
    std::string soundDefine2;
    bool autoPlay = false;

    // How a define is played; AudioManager sets it when it is first used.
    static inline std::function<void(const std::string&)> Play;
    // The global mute flag: new sounds stop at once and the ambience holds.
    static inline bool mute = false;

  private:
    static void PlayDefine(const std::string& define);

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Toggle> toggle_;
    engine::UIEvent<>::Handle clickListener_ = 0;
    engine::UIEvent<bool>::Handle toggleListener_ = 0;
};

}  // namespace host
