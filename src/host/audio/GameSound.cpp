/*
 * Connects a button or toggle on the same object to the sound hook: Start adds one listener,
 * OnDestroy removes it, and each path to a sound ends in PlayDefine.
 */
#include "host/audio/GameSound.h"

#include "engine/core/GameObject.h"

namespace host {

void GameSound::Start() {
    if (autoPlay) return;
    // The listeners capture this reference instead of `this`, so a call after the component is
    // gone finds nothing and plays nothing.
    engine::Ref<GameSound> self = this;
    // A button takes precedence: with both controls on the object, the toggle is not listened to.
    if (auto* button = GetComponent<engine::Button>()) {
        button_ = button;
        clickListener_ = button->onClick().AddListener([self] {
            if (GameSound* sound = self.Get()) PlayDefine(sound->soundDefine);
        });
    } else if (auto* toggle = GetComponent<engine::Toggle>()) {
        toggle_ = toggle;
        toggleListener_ = toggle->onValueChanged().AddListener([self](bool on) {
            if (GameSound* sound = self.Get())
                PlayDefine(on ? sound->soundDefine : sound->soundDefine2);
        });
    }
}

void GameSound::AutoPlay() {
    if (autoPlay) PlayDefine(soundDefine);
}

void GameSound::OnDestroy() {
    if (engine::Button* button = button_.Get()) button->onClick().RemoveListener(clickListener_);
    if (engine::Toggle* toggle = toggle_.Get()) {
        toggle->onValueChanged().RemoveListener(toggleListener_);
    }
}

void GameSound::PlayDefine(const std::string& define) {
    // An empty define means no sound, for example a toggle with no soundDefine2.
    if (define.empty() || !Play) return;
    Play(define);
}

}  // namespace host
