/*
 * Describes the component that plays sounds to Lua. A source has one main clip, driven by Play,
 * Pause, UnPause and Stop, and can lay one-shots over it that are started with their own clip and
 * scale. Most members bind straight to the engine's getters and setters; lambdas are used where a
 * clip's ownership is handed over or an argument may be left out.
 */
#include <memory>
#include <optional>

#include "engine/asset/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineAudioSource(lua::State& s) {
    using engine::AudioClip;
    using engine::AudioSource;
    // isPlaying covers one-shots too and stays true while the listener's pause holds the source,
    // so a script waiting for it to turn false also waits through that pause. The order of setting
    // matters for clip: assigning it stops the old one, so Play has to come after it.
    ComponentClass<AudioSource>(
        s, "Engine.AudioSource",
        "Plays a clip, and one-shots over it, on unscaled time; stops when disabled.")
        .Method("Play", &AudioSource::Play,
                "Plays the clip from its start (or from time); restarts it when playing.")
        .Method("Stop", &AudioSource::Stop, "Stops the clip and every one-shot.")
        .Method("Pause", &AudioSource::Pause, "Holds the clip and the one-shots where they are.")
        .Method("UnPause", &AudioSource::UnPause, "Goes on from where Pause held it.")
        .Method("PlayOneShot",
                [](AudioSource& a, std::shared_ptr<AudioClip> clip, std::optional<float> scale) {
                    // A scale left out becomes 1, while an explicit 0 stays 0. The scale
                    // multiplies the source's volume: a volume of 0.5 with a scale of 0.5 plays at
                    // 0.25. The clip is moved into the call and must not be used here afterwards.
                    a.PlayOneShot(std::move(clip), scale.value_or(1.0f));
                },
                {"Plays a clip once over what plays.",
                 {"clip", {"volumeScale", "times volume; 1 when left out"}}})
        .Property("isPlaying", &AudioSource::isPlaying,
                  "The clip or a one-shot plays; also while the listener's pause holds them.")
        .Property(
            "clip", [](const AudioSource& a) { return a.clip(); },
            [](AudioSource& a, std::shared_ptr<AudioClip> clip) { a.SetClip(std::move(clip)); },
            "The clip Play plays; setting it stops the old one.")
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop,
                  "Whether the clip starts over at its end.")
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume, "0 to 1.")
        .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch,
                  "How fast the clip plays: 2 is twice as fast and an octave up; -3 to 3, "
                  "below 0 holds it.")
        .Property("time", &AudioSource::time, &AudioSource::SetTime, "Seconds into the clip.")
        .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake,
                  "Plays the clip each time the source is enabled.")
        .Property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend,
                  "0 is plain 2D sound, all that is mixed; kept, 0 to 1.")
        .Property("ignoreListenerPause", &AudioSource::ignoreListenerPause,
                  &AudioSource::SetIgnoreListenerPause,
                  "Plays on while AudioListener.pause holds the others.")
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute, "Silent, but time goes on.");
}

}  // namespace host
