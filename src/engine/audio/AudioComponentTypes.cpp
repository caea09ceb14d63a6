/*
 * Connects AudioSource to scene documents and to object copying. Register hands the registries a
 * factory, which builds a source from JSON fields and resolved references, and a copier, which
 * transfers settings between two sources. Both apply the settings first and call PlayIfOnAwake
 * last, so a source that starts at once does so with its clip and volume in place.
 */
#include "engine/audio/AudioComponentTypes.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/asset/AudioClip.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentCopier.h"

namespace engine {

namespace {

// An absent field leaves the setter uncalled, so the source keeps its own default. T is deduced
// from both the value and the setter, so their types must match exactly: a float field needs a
// setter taking a float by value.
template <class T>
void Set(const std::optional<T>& value, AudioSource& source, void (AudioSource::*set)(T)) {
    if (value) (source.*set)(*value);
}

// Every field is read before the source is added, so a bad one adds none; the clip plays on
// awake once all of them are in.
void MakeAudioSource(GameObject& object, const nlohmann::json& fields,
                     const ComponentRegistry::References& references) {
    auto loop = OptionalField<bool>(fields, "loop");
    auto volume = OptionalField<float>(fields, "volume");
    auto pitch = OptionalField<float>(fields, "pitch");
    auto playOnAwake = OptionalField<bool>(fields, "playOnAwake");
    auto spatialBlend = OptionalField<float>(fields, "spatialBlend");
    auto mute = OptionalField<bool>(fields, "mute");
    auto ignoreListenerPause = OptionalField<bool>(fields, "ignoreListenerPause");

    auto* source = object.AddComponent<AudioSource>();
    // The clip comes from the references, not from `fields`; the key has to match the one given in
    // Register.
    source->SetClip(references.Get<AudioClip>("clip"));
    Set(loop, *source, &AudioSource::SetLoop);
    Set(volume, *source, &AudioSource::SetVolume);
    Set(pitch, *source, &AudioSource::SetPitch);
    Set(playOnAwake, *source, &AudioSource::SetPlayOnAwake);
    Set(spatialBlend, *source, &AudioSource::SetSpatialBlend);
    Set(mute, *source, &AudioSource::SetMute);
    Set(ignoreListenerPause, *source, &AudioSource::SetIgnoreListenerPause);
    source->PlayIfOnAwake();
}

// The settings are copied, not what plays: the copy starts as a new source does.
void CopyAudioSource(const AudioSource& from, AudioSource& to, const CopyMap&) {
    // A setting added to MakeAudioSource needs a line here too, or copies silently lose it. The
    // CopyMap stays unused, as none of these settings is looked up in it.
    to.SetEnabled(from.enabled());
    to.SetClip(from.clip());
    to.SetLoop(from.loop());
    to.SetVolume(from.volume());
    to.SetPitch(from.pitch());
    to.SetPlayOnAwake(from.playOnAwake());
    to.SetSpatialBlend(from.spatialBlend());
    to.SetMute(from.mute());
    to.SetIgnoreListenerPause(from.ignoreListenerPause());
    to.PlayIfOnAwake();
}

}  // namespace

void AudioComponentTypes::Register() {
    ComponentCopier::Register<AudioSource>(&CopyAudioSource);
    // Declares "clip" as a reference to an AudioClip, which is what MakeAudioSource later asks the
    // references for.
    ComponentRegistry::Register("AudioSource", {{"clip", &AudioClip::StaticType()}},
                                &MakeAudioSource);
    ComponentRegistry::RegisterLookup<AudioSource>("AudioSource");
}

}  // namespace engine
