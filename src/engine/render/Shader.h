#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/AssetContext.h"
#include "engine/render/RenderState.h"
#include "engine/render/ShaderValue.h"

namespace engine {

// A property a shader declares: its name (the uniform it reads), its type and the value it
// reads when neither the material nor the global values give one.
struct ShaderProperty {
    std::string name;
    ShaderValue fallback;

    ShaderPropertyType type() const { return TypeOf(fallback); }
};

// A value of `type` as a document writes it: a number, or an array of 4 (colour, vector) or 16
// (matrix, column by column) numbers; a texture has no written value and gives none. Throws
// std::runtime_error for anything else.
ShaderValue ShaderValueOf(ShaderPropertyType type, const nlohmann::json& value);

// A GLSL ES 3.00 program as source text, its named properties and the render state it draws
// with. Shaders are plain data shared by any thread; the render system compiles each one on the
// GL thread the first time it draws with it. Shaders are found by name among the built-in ones
// and those loaded from shader documents. The global values live here too: every shader reads
// them for the uniforms its material did not set.
class Shader final : public Asset {
  public:
    // Render queues: up to kTransparentQueue - 1 draws opaque, from kTransparentQueue on
    // transparent (sorted back to front by layer, order and distance).
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 2501;
    static constexpr int kDefaultTransparentQueue = 3000;

    Shader(std::string shaderName, std::string vertexSource, std::string fragmentSource,
           std::vector<ShaderProperty> properties, RenderState state, int renderQueue);

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // A shader document (see docs/formats.md); the shader is registered under its name.
    static std::shared_ptr<Shader> FromDocument(const nlohmann::json& document,
                                                AssetContext& context);

    // The shader of that name, or none.
    static std::shared_ptr<Shader> Find(std::string_view shaderName);
    // Makes `shader` the one Find gives for its name.
    static void Register(std::shared_ptr<Shader> shader);
    // Drawn in place of a shader that does not compile or is missing: plain magenta. A material
    // keeps its own queue, else its shader's; one with a missing shader sorts as transparent.
    static const std::shared_ptr<Shader>& ErrorShader();

    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> value);
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static std::shared_ptr<Texture2D> GetGlobalTexture(std::string_view name);
    // The global value of that name; none when unset. Main thread.
    static const ShaderValue* FindGlobal(std::string_view name);
    // Drops every global value (tests).
    static void ClearGlobals();

    // The name Find knows it by ("Sprites/Default").
    const std::string& shaderName() const { return shaderName_; }
    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(std::string_view name) const;
    const RenderState& renderState() const { return state_; }
    int renderQueue() const { return renderQueue_; }

  private:
    std::string shaderName_;
    std::string vertex_;
    std::string fragment_;
    std::vector<ShaderProperty> properties_;
    RenderState state_;
    int renderQueue_;
};

}  // namespace engine
