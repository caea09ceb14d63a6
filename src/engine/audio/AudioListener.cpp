#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace engine {

bool AudioListener::pause() {
    const AudioMixer* mixer = AudioMixer::Find();
    return mixer && mixer->listenerPause();
}

void AudioListener::SetPause(bool pause) {
    AudioMixer::Current().SetListenerPause(pause);
}

float AudioListener::volume() {
    const AudioMixer* mixer = AudioMixer::Find();
    return mixer ? mixer->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    AudioMixer::Current().SetListenerVolume(std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace engine
