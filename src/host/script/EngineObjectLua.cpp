/*
 * Exposes engine::Object to Lua as Engine.Object: name reads and writes through an accessor pair,
 * while Destroy and DontDestroyOnLoad are statics, called without a self.
 */
#include "engine/core/Object.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineObject(lua::State& s) {
    using engine::Object;
    lua::Class<Object>(s, "Engine.Object")
        .Property("name", &Object::name, &Object::SetName)
        .Method("GetInstanceID", &Object::GetInstanceID)
        .Static("Destroy", &Object::Destroy)
        .Static("DontDestroyOnLoad", &Object::DontDestroyOnLoad);
}

}  // namespace host
