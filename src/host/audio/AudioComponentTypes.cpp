/*
 * Connects GameSound and AmbientSound to documents and to object copying. The makers turn JSON
 * fields into components, and the copiers carry the same settings from one component to another.
 * RegisterAudioComponentTypes installs copiers, makers and lookups together.
 */
#include "host/audio/AudioComponentTypes.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/AudioClip.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/core/ComponentCopier.h"
#include "engine/core/GameObject.h"
#include "host/audio/AmbientSound.h"
#include "host/audio/GameSound.h"

namespace host {

namespace {

using engine::ComponentRegistry;
using json = nlohmann::json;

// Every field is read before the component is added, so a wrong one adds nothing.
void MakeGameSound(engine::GameObject& object, const json& fields) {
    auto soundDefine = engine::OptionalField<std::string>(fields, "soundDefine");
    auto soundDefine2 = engine::OptionalField<std::string>(fields, "soundDefine2");
    auto autoPlay = engine::OptionalField<bool>(fields, "autoPlay");
    // The values go in through the constructor, so they are in place from the moment the component
    // exists.
    object.AddComponent<GameSound>(soundDefine.value_or(""), soundDefine2.value_or(""),
                                   autoPlay.value_or(false));
}

void MakeAmbientSound(engine::GameObject& object, const json& fields,
                      const ComponentRegistry::References& references) {
    auto interval = engine::OptionalField<float>(fields, "interval");
    auto* ambient = object.AddComponent<AmbientSound>();
    // The clips come from the reference list declared under the same key at registration, not from
    // `fields`.
    ambient->sounds = references.GetList<engine::AudioClip>("sounds");
    engine::SetIf(ambient->interval, interval);
}

}  // namespace

void RegisterAudioComponentTypes() {
    using engine::ComponentCopier;
    using engine::CopyMap;
    ComponentCopier::Register<GameSound>([](const GameSound& from, GameSound& to, const CopyMap&) {
        to.soundDefine = from.soundDefine;
        to.soundDefine2 = from.soundDefine2;
        to.autoPlay = from.autoPlay;
        // The copy exists before its settings arrive, so playing is triggered here, after the
        // assignments, and only if the copy is active and enabled.
        if (to.isActiveAndEnabled()) to.AutoPlay();
    });
    ComponentCopier::Register<AmbientSound>(
        [](const AmbientSound& from, AmbientSound& to, const CopyMap&) {
            // Copies the pointers, so both components share the clips. The timer, the audio source
            // and the last drawn index are not carried over; the copy keeps its own.
            to.sounds = from.sounds;
            to.interval = from.interval;
        });
    ComponentRegistry::Register("GameSound", &MakeGameSound);
    ComponentRegistry::RegisterLookup<GameSound>("GameSound");
    // `list` marks a field holding several clips, which MakeAmbientSound fetches with GetList.
    ComponentRegistry::Register(
        "AmbientSound", {{.key = "sounds", .type = &engine::AudioClip::StaticType(), .list = true}},
        &MakeAmbientSound);
    ComponentRegistry::RegisterLookup<AmbientSound>("AmbientSound");
}

}  // namespace host
