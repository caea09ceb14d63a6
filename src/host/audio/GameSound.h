#pragma once

#include <functional>
#include <string>
#include <utility>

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
    GameSound() = default;
    // Fields in place before the component is first enabled, as templates give them.
    GameSound(std::string soundDefine, std::string soundDefine2, bool autoPlay)
        : soundDefine(std::move(soundDefine)),
          soundDefine2(std::move(soundDefine2)),
          autoPlay(autoPlay) {}

    void Start() override;
    void OnEnable() override { AutoPlay(); }
    // What enabling does: plays soundDefine when autoPlay. Copies, whose fields come after
    // they were enabled, call it then.
    void AutoPlay();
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
