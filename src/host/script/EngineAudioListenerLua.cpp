/*
 * Describes the audio listener to Lua, with the pause and volume of the whole mix as static
 * properties, so a script sets them on Engine.AudioListener itself and needs no listener component
 * in hand.
 */
#include "engine/audio/AudioListener.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineAudioListener(lua::State& s) {
    using engine::AudioListener;
    ComponentClass<AudioListener>(
        s, "Engine.AudioListener",
        "Where sound is heard; its pause and volume are the whole mix's, with or without one.")
        .StaticProperty("pause", &AudioListener::pause, &AudioListener::SetPause,
                        "Holds every source that does not ignore it; they resume where they were.")
        .StaticProperty("volume", &AudioListener::volume, &AudioListener::SetVolume,
                        "Scales the whole mix, 0 to 1.");
}

}  // namespace host
