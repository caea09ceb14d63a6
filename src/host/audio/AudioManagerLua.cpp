/*
 * Describes AudioManager to the Lua class builder: its static operations, the Instance property
 * and the container field, each with the help text the scripts' side gets. The calls go straight
 * to the C++ statics, which work on the one instance, so a script needs no object to play a sound.
 * An AudioManager a script constructs itself has its own objectContainer, which those statics do
 * not read.
 */
#include "host/audio/AudioManagerLua.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/audio/AudioManager.h"
#include "host/script/EngineHandles.h"
#include "lua/Callback.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

using PlayCallback = std::function<void(int32_t)>;

}  // namespace

// Adds the class to the given state only; another Lua state needs its own call.
void RegisterAudioManager(lua::State& s) {
    using M = AudioManager;
    // Play is entered four times, for a define or an id, each with and without a callback. Lambdas
    // are used because the address of the overloaded M::Play would be ambiguous, and because the
    // callback forms have no C++ counterpart: they take the extra argument and drop it. The other
    // statics have one overload each and are bound directly.
    lua::Class<M>(s, "AudioManager", "Plays the sounds registered by id and define.")
        .Constructor<>("An instance; every operation is static, the container is Instance's.")
        .Static("RegisterConfig", &M::RegisterConfig,
                {"Registers a sound; an id or define registered already is an error.",
                 {"id",
                  "define",
                  {"resPath", "path of its AudioConfig"},
                  {"cache", "keep its object after it ends and reuse it"},
                  {"ignorePause", "play on while the listener is paused"}}})
        .Static("Play", [](const std::string& define) { M::Play(define); },
                {"Plays the sound registered under a define.", {"define"}})
        .Static("Play", [](const std::string& define, const PlayCallback&) { M::Play(define); },
                {"Plays the sound registered under a define; the callback is never called.",
                 {"define", "callback"}})
        .Static("Play", [](int32_t id) { M::Play(id); },
                {"Plays the sound registered under an id.", {"id"}})
        .Static("Play", [](int32_t id, const PlayCallback&) { M::Play(id); },
                {"Plays the sound registered under an id; the callback is never called.",
                 {"id", "callback"}})
        .Static("Stop", &M::Stop, {"Stops the playing sounds of an id.", {"id"}})
        .Static("SetVolumeLevel", &M::SetVolumeLevel,
                {"Sets the level of a volume class (0 to 2) for sounds that start from now on.",
                 {"index", "volume"}})
        .Static("GetVolumeLevel", &M::GetVolumeLevel,
                {"The level of a volume class; 1 for an index that is not one.", {"index"}})
        .Static("Mute", &M::Mute, {"Mutes or unmutes new sounds and the ambience.", {"mute"}})
        .StaticProperty(
            "Instance",
            // The instance lives for the whole run: the handle does not own it.
            [] { return std::shared_ptr<M>(std::shared_ptr<M>(), &M::Instance()); },
            "The one instance.")
        .Field("objectContainer", &M::objectContainer, "The parent of every sound's object.");
}

}  // namespace host
