/*
 * Exposes the GamePrefs statics to Lua as the class "GamePrefs", so scripts and host code read and
 * change the same in-memory maps.
 */
#include "host/boot/GamePrefsLua.h"

#include "host/boot/GamePrefs.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterGamePrefs(lua::State& s) {
    lua::Class<GamePrefs>(s, "GamePrefs")
        .Constructor<>()
        .Static("GetInt", &GamePrefs::GetInt)
        .Static("GetString", &GamePrefs::GetString)
        .Static("Load", &GamePrefs::Load)
        .Static("Save", &GamePrefs::Save)
        .Static("SetInt", &GamePrefs::SetInt)
        .Static("SetString", &GamePrefs::SetString);
}

}  // namespace host
