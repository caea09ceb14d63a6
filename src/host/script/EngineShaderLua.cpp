/*
 * Gives Lua access to shaders by name and to the values shared between them. A script looks a
 * shader up with Find and can then read its name and queue, while the global setters and getters
 * work on the class and need no shader object. Each kind of global has its own setter and getter
 * pair, keyed by the property name.
 */
#include <memory>
#include <string>

#include "engine/asset/Texture2D.h"
#include "engine/render/Shader.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

// Global values are what every shader reads for a property its material did not set.
void RegisterEngineShader(lua::State& s) {
    using engine::Shader;
    // Both instance properties have a getter only, so a script cannot rename a shader or move it
    // to another queue. At the queue boundary, 2500 still counts as opaque and 2501 as
    // transparent.
    lua::Class<Shader>(s, "Engine.Shader", "A GPU program with named properties and render state.")
        .Base<engine::Asset>()
        .Static("Find", [](const std::string& name) { return Shader::Find(name); },
                {"The shader of that name (\"Unlit/Color\"), or nil.", {"name"}})
        .Property("name", &Shader::shaderName, "The name Find knows it by.")
        .Property("renderQueue", &Shader::renderQueue,
                  "Its render queue: below 2501 opaque, from 2501 transparent.")
        .Static("SetGlobalFloat",
                [](const std::string& name, float value) { Shader::SetGlobalFloat(name, value); },
                {"Sets a global number every shader sees.", {"name", "value"}})
        .Static("SetGlobalVector",
                [](const std::string& name, const engine::Vector4& value) {
                    Shader::SetGlobalVector(name, value);
                },
                {"Sets a global vector every shader sees.", {"name", "value"}})
        .Static("SetGlobalColor",
                [](const std::string& name, const engine::Color& value) {
                    Shader::SetGlobalColor(name, value);
                },
                {"Sets a global colour every shader sees.", {"name", "value"}})
        .Static(
            "SetGlobalTexture",
            [](const std::string& name, std::shared_ptr<engine::Texture2D> value) {
                // The shared pointer arrives by value and is moved on, which hands over this
                // reference without another count change. Nil is a legal argument and is how a
                // script returns the property to white.
                Shader::SetGlobalTexture(name, std::move(value));
            },
            {"Sets a global texture every shader sees (nil: it reads white).", {"name", "value"}})
        .Static("GetGlobalFloat",
                [](const std::string& name) { return Shader::GetGlobalFloat(name); },
                {"A global number; 0 when unset.", {"name"}})
        .Static("GetGlobalVector",
                [](const std::string& name) { return Shader::GetGlobalVector(name); },
                {"A global vector; zero when unset.", {"name"}})
        .Static("GetGlobalColor",
                [](const std::string& name) { return Shader::GetGlobalColor(name); },
                {"A global colour; clear black when unset.", {"name"}})
        .Static("GetGlobalTexture",
                [](const std::string& name) { return Shader::GetGlobalTexture(name); },
                {"A global texture; nil when unset.", {"name"}});
}

}  // namespace host
