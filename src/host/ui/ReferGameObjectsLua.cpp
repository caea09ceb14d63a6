/*
 * Exposes ReferGameObjects to Lua through one chain of registrations, each tying a script name to
 * a C++ member and a help text. The quoted names are what scripts use, so changing one breaks
 * them, while a C++ member can be renamed freely.
 */
#include "host/ui/ReferGameObjectsLua.h"

#include "host/script/ComponentClass.h"
#include "host/ui/ReferGameObjects.h"
#include "lua/Convert.h"

namespace host {

// Length is bound as a property, although it is a method in C++. It counts `monos`, so it differs
// from the number of names when the two lists do.
void RegisterReferGameObjects(lua::State& s) {
    ComponentClass<ReferGameObjects>(s, "ReferGameObjects",
                                     "Named references to the objects of an interface tree.")
        .Method("Get", &ReferGameObjects::Get,
                {"The object or component listed under a name; nil when it is not listed.", {"n"}})
        .Method("SaveCache", &ReferGameObjects::SaveCache,
                {"Keeps any value under a key, replacing an earlier one.", {"k", "v"}})
        .Method("GetCache", &ReferGameObjects::GetCache,
                {"The value kept under a key; nil when there is none.", {"k"}})
        .Method("HasKey", &ReferGameObjects::HasKey, {"Whether a name is listed.", {"key"}})
        .Field("names", &ReferGameObjects::names, "The names, in the order of monos.")
        .Field("monos", &ReferGameObjects::monos,
               "The scene objects and components the names stand for.")
        .Field("isDestroyed", &ReferGameObjects::isDestroyed, "A flag kept for scripts.")
        .Property("Length", &ReferGameObjects::Length, "The number of monos.");
}

}  // namespace host
