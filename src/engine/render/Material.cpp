/*
 * Holds a shader and the property values that override its defaults, and builds such materials
 * from JSON documents. Every setter ends in Set, which checks the type against the shader's
 * declaration and stores the value by name. The typed getters go through Read, which tries the
 * stored values first and then the shader's fallback. FromDocument picks the shader before it
 * reads any property, because the declarations decide how each value is parsed.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <stdexcept>

#include "engine/asset/AssetDecoder.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace engine {

// A null shader is replaced here and in SetShader, as the other methods dereference shader_
// without a check.
Material::Material(std::shared_ptr<Shader> shader)
    : shader_(shader ? std::move(shader) : Shader::ErrorShader()) {}

// Later sets on the copy leave the source alone, but both go on sharing the same shader and
// texture objects.
Material::Material(const Material& source)
    : Asset(source),
      shader_(source.shader_),
      renderQueue_(source.renderQueue_),
      values_(source.values_),
      stencil_(source.stencil_) {}

const AssetType& Material::StaticType() {
    static const AssetType type{"Material", "Engine.Material", &Asset::StaticType()};
    return type;
}

namespace {

// The type a value written in a material document has when its shader does not declare it.
ShaderPropertyType WrittenType(const nlohmann::json& value) {
    if (value.is_string()) return ShaderPropertyType::Texture;
    // The matrix test must come before the general array one: 16 elements make a matrix, while 4,
    // or any other count, make a vector.
    if (value.is_array() && value.size() == 16) return ShaderPropertyType::Matrix;
    if (value.is_array()) return ShaderPropertyType::Vector;
    return ShaderPropertyType::Float;
}

}  // namespace

std::shared_ptr<Material> Material::FromDocument(const nlohmann::json& document,
                                                 AssetContext& context) {
    auto shaderName = DocumentField<std::string>(document, "shader", "Sprites/Default");
    auto shader = Shader::Find(shaderName);
    // A path with its extension is a shader document, loaded like any other reference.
    if (!shader && !AssetDecoder::ExtensionOf(shaderName).empty())
        shader = AssetCast<Shader>(context.Reference(shaderName, Shader::StaticType()));
    // Not fatal: the null pointer goes on to the constructor, which puts the error shader in.
    if (!shader) {
        Log::Warning("material {0}: no shader \"{1}\"; it draws with the error shader",
                     context.path(), shaderName);
    }
    auto material = std::make_shared<Material>(std::move(shader));
    // -1 leaves the queue to the shader.
    material->SetRenderQueue(DocumentField(document, "renderQueue", -1));
    auto properties = document.find("properties");
    if (properties == document.end()) return material;
    if (!properties->is_object()) throw std::runtime_error("\"properties\" is not an object");
    for (const auto& [name, value] : properties->items()) {
        const ShaderProperty* declared = material->shader()->FindProperty(name);
        // The shader's declaration outranks the look of the value; WrittenType guesses only for
        // names it does not declare.
        ShaderPropertyType type = declared ? declared->type() : WrittenType(value);
        try {
            if (type == ShaderPropertyType::Texture) {
                // Textures are written as references, which need the context to resolve; the other
                // types are parsed from the value alone.
                material->SetTexture(name, context.ReferenceField<Texture2D>(*properties, name));
            } else {
                material->Set(name, ShaderValueOf(type, value));
            }
        } catch (const std::runtime_error& e) {
            // Rethrown with the property's name, so that the message tells which entry of the
            // document is at fault.
            throw std::runtime_error("property \"" + name + "\": " + e.what());
        }
    }
    return material;
}

const std::shared_ptr<Material>& Material::Default() {
    // Made once, on the first call, and shared by every caller: a value set on it shows wherever
    // it is used.
    static const auto material = [] {
        auto made = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        made->SetName("Sprites-Default");
        return made;
    }();
    return material;
}

// Values set earlier stay, including those the new shader does not declare.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = shader ? std::move(shader) : Shader::ErrorShader();
}

int Material::renderQueue() const {
    // 0 counts as a queue of the material's own; any negative number falls back to the shader's.
    return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> value) {
    Set(name, std::move(value));
}

void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) {
    SetTexture("_MainTex", std::move(texture));
}

void Material::Set(std::string_view name, ShaderValue value) {
    // A value of another type would never reach the shader, and the typed read would give zero.
    const ShaderProperty* declared = shader_->FindProperty(name);
    // Names the shader does not declare are accepted with any type.
    if (declared && declared->type() != TypeOf(value)) {
        throw std::invalid_argument("property \"" + std::string(name) + "\" is a " +
                                    NameOf(declared->type()) + " in the shader, not a " +
                                    NameOf(TypeOf(value)));
    }
    auto it = std::find_if(values_.begin(), values_.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it == values_.end()) {
        values_.emplace_back(std::string(name), std::move(value));
    } else {
        // Replaced in place, so a name appears at most once in values_.
        it->second = std::move(value);
    }
}

// The pointer leads into values_, so it holds only until a Set adds a new name and may move the
// storage.
const ShaderValue* Material::FindValue(std::string_view name) const {
    auto it = std::find_if(values_.begin(), values_.end(),
                           [&](const auto& entry) { return entry.first == name; });
    return it == values_.end() ? nullptr : &it->second;
}

// A stored value hides the fallback even when its type is not T: GetFloat on a name holding a
// colour gives 0, not the shader's default. Global values are not looked at.
template <class T>
std::optional<T> Material::Read(std::string_view name) const {
    const ShaderValue* value = FindValue(name);
    if (!value) {
        const ShaderProperty* property = shader_->FindProperty(name);
        value = property ? &property->fallback : nullptr;
    }
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? std::optional<T>(*typed) : std::nullopt;
}

float Material::GetFloat(std::string_view name) const {
    return Read<float>(name).value_or(0.0f);
}

Color Material::GetColor(std::string_view name) const {
    return Read<Color>(name).value_or(Color::clear());
}

Vector4 Material::GetVector(std::string_view name) const {
    return Read<Vector4>(name).value_or(Vector4::zero());
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    return Read<std::shared_ptr<Texture2D>>(name).value_or(nullptr);
}

// Without a matrix to read, the result is all zeros, not the identity.
Matrix4x4 Material::GetMatrix(std::string_view name) const {
    return Read<Matrix4x4>(name).value_or(Matrix4x4::zero());
}

bool Material::HasProperty(std::string_view name) const {
    return FindValue(name) || shader_->FindProperty(name);
}

RenderState Material::renderState() const {
    // A copy, so the overrides below do not touch the shader that other materials share.
    RenderState state = shader_->renderState();
    if (stencil_) {
        state.stencil = stencil_->first;
        state.colorMask = stencil_->second;
    }
    return state;
}

void Material::SetStencil(const StencilState& stencil, int colorMask) {
    // Stencil and colour mask are stored as a pair, so they override the shader's state together;
    // a second call replaces both.
    stencil_.emplace(stencil, colorMask);
}

}  // namespace engine
