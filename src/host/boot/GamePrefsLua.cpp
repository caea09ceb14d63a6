/*
 * Binds the host's preference store to a script class, with the static entries forwarding straight
 * to the GamePrefs functions. Scripts and host code therefore share one pair of maps: a value set
 * on either side is seen by the other at once, but it reaches the file only through Save.
 */
#include "host/boot/GamePrefsLua.h"

#include "host/boot/GamePrefs.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterGamePrefs(lua::State& s) {
    lua::Class<GamePrefs>(s, "GamePrefs", "The host's persisted preferences, kept in memory.")
        .Constructor<>("An instance; every member is static.")
        .Static("GetInt", &GamePrefs::GetInt,
                {"Reads an integer preference.", {"key", {"defaultValue", "given when unset"}}})
        .Static("GetString", &GamePrefs::GetString,
                {"Reads a text preference.", {"key", {"defaultValue", "given when unset"}}})
        .Static("Load", &GamePrefs::Load, "Reads the preference file again.")
        .Static("Save", &GamePrefs::Save, "Writes the preference file; false when it failed.")
        .Static("SetInt", &GamePrefs::SetInt,
                {"Sets an integer preference; Save writes it.", {"key", "value"}})
        .Static("SetString", &GamePrefs::SetString,
                {"Sets a text preference; Save writes it.", {"key", "value"}});
}

}  // namespace host
