#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/AssetContext.h"
#include "engine/render/RenderState.h"
#include "engine/render/ShaderValue.h"

namespace engine {

class Shader;

// A shader with values for its properties, a render queue and, for stencil variants, its own
// stencil state and colour mask. A value set here is what the shader reads; a property it was
// never set for reads the global value of that name, else the shader's default. Shared by every
// renderer that holds it; Renderer::material() gives a renderer its own copy. Main thread.
class Material final : public Asset {
  public:
    // No shader: the error shader.
    explicit Material(std::shared_ptr<Shader> shader);
    // The same shader, queue, values and stencil as `source`.
    Material(const Material& source);
    Material& operator=(const Material&) = delete;

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }
    // A material document (see docs/formats.md).
    static std::shared_ptr<Material> FromDocument(const nlohmann::json& document,
                                                  AssetContext& context);
    // What parts without a material draw with: "Sprites/Default", alpha-blended, texture times
    // vertex colour, white without a texture.
    static const std::shared_ptr<Material>& Default();

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);
    // The queue set here, else the shader's.
    int renderQueue() const;
    // -1 goes back to the shader's queue.
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // A typed set of a property the shader declares with another type throws
    // std::invalid_argument naming the property and both types.
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetColor(std::string_view name, const Color& value) { Set(name, value); }
    void SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value);
    void SetMatrix(std::string_view name, const Matrix4x4& value) { Set(name, value); }
    // The value set here, else the shader's default for it, else zero (none for a texture).
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    // The shader declares it or a value was set here.
    bool HasProperty(std::string_view name) const;
    // The value set on this material, or none.
    const ShaderValue* FindValue(std::string_view name) const;

    // "_MainTex" and "_Color".
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture);
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

    // The shader's state with this material's stencil and colour mask where it has its own.
    RenderState renderState() const;
    void SetStencil(const StencilState& stencil, int colorMask);

  private:
    void Set(std::string_view name, ShaderValue value);
    // The value set here, else the shader's default, when it holds a T.
    template <class T>
    std::optional<T> Read(std::string_view name) const;

    std::shared_ptr<Shader> shader_;
    int renderQueue_ = -1;
    std::vector<std::pair<std::string, ShaderValue>> values_;
    std::optional<std::pair<StencilState, int>> stencil_;
};

}  // namespace engine
