/*
 * Binds engine::Material to Lua: construction, general settings, and typed access to shader
 * properties by name. Reads by name go through the Get template and writes through small lambdas,
 * both taking the name as a std::string and passing it on to the engine. Materials are created
 * with make_shared, and shaders and textures cross as shared_ptr, so scripts and the engine can
 * own the same object together.
 */
#include <memory>
#include <string>

#include "engine/asset/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

using engine::Material;

// A property read by name: the material's own value, else the shader's default, else zero.
template <class T, T (Material::*get)(std::string_view) const>
T Get(const Material& m, const std::string& name) {
    // The getter is a template argument, so each instantiation is an ordinary function whose
    // address can be bound: Get<float, &Material::GetFloat> takes a material and a name and
    // returns a float. The string_view made from name is valid only during the call.
    return (m.*get)(name);
}

}  // namespace

void RegisterEngineMaterial(lua::State& s) {
    using engine::Color;
    using engine::Matrix4x4;
    using engine::Shader;
    using engine::Texture2D;
    using engine::Vector4;
    // The two factories differ in their argument: a shader starts a fresh material, while a
    // material is copy-constructed into a new object. Values are reached by string name, with one
    // getter and one setter for each type, so a script picks the type by the method it calls.
    lua::Class<Material>(s, "Engine.Material",
                         "A shader with values for its properties; a value it does not set reads "
                         "the global one of that name.")
        .Base<engine::Asset>()
        .Factory([](std::shared_ptr<Shader> shader) { return std::make_shared<Material>(shader); },
                 {"A material of a shader (nil: the error shader).", {"shader"}})
        .Factory([](const Material& source) { return std::make_shared<Material>(source); },
                 {"A copy of a material: its shader, queue and values.", {"source"}})
        .Property(
            "name", [](const Material& m) { return m.name(); },
            [](Material& m, const std::string& name) { m.SetName(name); }, "Its name.")
        .Property(
            "shader", [](const Material& m) { return m.shader(); },
            [](Material& m, std::shared_ptr<Shader> shader) { m.SetShader(std::move(shader)); },
            "Its shader; nil sets the error shader. The values stay.")
        .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue,
                  "Its render queue, else the shader's; -1 goes back to the shader's.")
        .Property(
            "color", &Material::color, [](Material& m, const Color& value) { m.SetColor(value); },
            "Its \"_Color\".")
        .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture,
                  "Its \"_MainTex\".")
        .Method("HasProperty",
                [](const Material& m, const std::string& name) { return m.HasProperty(name); },
                {"Whether its shader declares the property or it was set here.", {"name"}})
        .Method(
            "GetFloat", &Get<float, &Material::GetFloat>,
            {"A number property: its own value, else the shader's default, else zero.", {"name"}})
        .Method(
            "GetColor", &Get<Color, &Material::GetColor>,
            {"A colour property: its own value, else the shader's default, else zero.", {"name"}})
        .Method(
            "GetVector", &Get<Vector4, &Material::GetVector>,
            {"A vector property: its own value, else the shader's default, else zero.", {"name"}})
        .Method(
            "GetMatrix", &Get<Matrix4x4, &Material::GetMatrix>,
            {"A matrix property: its own value, else the shader's default, else zero.", {"name"}})
        .Method("GetTexture", &Get<std::shared_ptr<Texture2D>, &Material::GetTexture>,
                {"A texture property: its own, else the shader's; nil when none.", {"name"}})
        .Method("SetFloat",
                [](Material& m, const std::string& name, float value) { m.SetFloat(name, value); },
                {"Sets a number property.", {"name", "value"}})
        .Method("SetColor",
                [](Material& m, const std::string& name, const Color& value) {
                    // The material is taken by non-const reference, so the write lands in the
                    // object itself and whatever else holds this material sees the new value.
                    m.SetColor(name, value);
                },
                {"Sets a colour property.", {"name", "value"}})
        .Method("SetVector",
                [](Material& m, const std::string& name, const Vector4& value) {
                    // No lookup of the property's declared type happens in this binding; the name
                    // and the vector go to the engine as given.
                    m.SetVector(name, value);
                },
                {"Sets a vector property.", {"name", "value"}})
        .Method("SetMatrix",
                [](Material& m, const std::string& name, const Matrix4x4& value) {
                    // Taken by const reference, which spares the lambda a copy of sixteen floats.
                    m.SetMatrix(name, value);
                },
                {"Sets a matrix property.", {"name", "value"}})
        .Method("SetTexture",
                [](Material& m, const std::string& name, std::shared_ptr<Texture2D> value) {
                    // The pointer came in by value, so moving it hands over that reference without
                    // counting another. An empty pointer is passed on, not rejected, which is how
                    // nil clears the texture.
                    m.SetTexture(name, std::move(value));
                },
                {"Sets a texture property (nil: it reads white).", {"name", "value"}});
}

}  // namespace host
