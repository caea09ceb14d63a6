/*
 * Exposes engine::AudioConfig and its volume enum to Lua, each through its own register function.
 */
#include "host/audio/AudioConfigLua.h"

#include "engine/asset/AudioConfig.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterAudioConfig(lua::State& s) {
    using C = engine::AudioConfig;
    lua::Class<C>(s, "AudioConfig", "A sound: its clip, whether it loops and its volume class.")
        .Base<engine::Asset>()
        .Constructor<>("No clip, not looping, class NORMAL.")
        .Field("clip", &C::clip, "The audio clip.")
        .Field("loop", &C::loop, "Whether it plays in a loop.")
        .Field("volume", &C::volume, "Its volume class, an AudioConfig.VolumeType.");
}

void RegisterAudioConfigVolumeType(lua::State& s) {
    using V = engine::AudioConfig::VolumeType;
    // The quoted names are what scripts write, so renaming one breaks scripts even if the C++
    // enumerator stays the same.
    lua::Enum<V>(s, "AudioConfig.VolumeType", "The volume classes; END is their number.")
        .Value("NORMAL", V::NORMAL)
        .Value("MINOR", V::MINOR)
        .Value("FREQUENT", V::FREQUENT)
        .Value("END", V::END);
}

}  // namespace host
