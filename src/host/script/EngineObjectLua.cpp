#include "engine/core/Object.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineObject(lua::State& s) {
    using engine::Object;
    lua::Class<Object>(s, "Engine.Object", "The base of everything the engine owns.")
        .Property("name", &Object::name, &Object::SetName, "Its name.")
        .Method("GetInstanceID", &Object::GetInstanceID, "A number unique to it while it lives.")
        .Static("Destroy", &Object::Destroy, {"Destroys it at the end of the frame.", {"obj"}})
        .Static("DontDestroyOnLoad", &Object::DontDestroyOnLoad,
                {"Keeps an object across scene loads.", {"target"}});
}

}  // namespace host
