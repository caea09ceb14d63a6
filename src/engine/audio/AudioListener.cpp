/*
 * Forwards the static listener settings to the running engine's mixer: reads go through Find and
 * do not create one, while the setters go through Current, which does.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioValues.h"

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
    // Matches the volume a new mixer starts with.
    return mixer ? mixer->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    AudioMixer& mixer = AudioMixer::Current();
    mixer.SetListenerVolume(ClampedOrKept(volume, 0.0f, 1.0f, mixer.listenerVolume()));
}

}  // namespace engine
