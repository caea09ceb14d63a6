/*
 * Keeps shaders by name, holds the global shader values, and turns a shader document into a
 * Shader. FromDocument reads the properties, render state, queue and sources, and registers the
 * shader only after all of them have parsed, so a document that throws leaves the registry as it
 * was. The registry starts with the built-in shaders and has a mutex around its map. The globals
 * are a separate map outside that lock, reached through SetGlobal, GetGlobal and FindGlobal.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/core/Mutex.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {

namespace {

// Maps each name to one shader. Registering a name again replaces the entry for later lookups,
// while whoever holds the earlier shader keeps it alive. The mutex covers only the map: error_ is
// set in the constructor and not changed afterwards, so it is read without locking.
class Registry {
  public:
    Registry() {
        for (auto& shader : BuiltinShaders::Make())
            shaders_[shader->shaderName()] = shader;
        // at() throws if the built-in set lacks this shader. The pointer is kept apart from the
        // map, so registering another shader under the same name does not change what error()
        // returns.
        error_ = shaders_.at("Hidden/InternalErrorShader");
    }
    std::shared_ptr<Shader> Find(std::string_view name) {
        MutexLock lock(mutex_);
        auto it = shaders_.find(name);
        // The shared pointer is copied while the lock is held, so the result stays valid even if
        // the entry is replaced right after.
        return it == shaders_.end() ? nullptr : it->second;
    }
    void Register(std::shared_ptr<Shader> shader) {
        MutexLock lock(mutex_);
        // std::move is only a cast here; the pointer is emptied by the assignment itself, after
        // shaderName() has been read.
        shaders_[shader->shaderName()] = std::move(shader);
    }
    const std::shared_ptr<Shader>& error() const { return error_; }

  private:
    Mutex mutex_;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders_ GUARDED_BY(mutex_);
    std::shared_ptr<Shader> error_;
};

// Built on the first call, which is also when the built-in shaders are made.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::map<std::string, ShaderValue, std::less<>>& Globals() {
    static std::map<std::string, ShaderValue, std::less<>> globals;
    return globals;
}

// Looks the name up first, so a key string is built only for a new name. Setting an existing name
// replaces its type along with its value: a float set again as a colour is then a colour.
template <class T>
void SetGlobal(std::string_view name, T value) {
    auto& globals = Globals();
    auto it = globals.find(name);
    if (it == globals.end()) {
        globals.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

// A global of another type counts as missing. After a name was last set as a colour,
// GetGlobalFloat gives 0 for it.
template <class T>
T GetGlobal(std::string_view name, T fallback) {
    const ShaderValue* value = Shader::FindGlobal(name);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : fallback;
}

// An enumeration member of a document by its name; absent gives `fallback`.
template <class E, size_t N>
E NamedMember(const nlohmann::json& document, std::string_view key,
              const std::array<std::pair<const char*, E>, N>& names, E fallback) {
    auto it = document.find(key);
    if (it == document.end()) return fallback;
    if (it->is_string()) {
        for (const auto& [name, value] : names) {
            if (*it == name) return value;
        }
    }
    // Reached by values that are not strings as well as by unknown names. The match is exact, so
    // "back" in place of "Back" ends here.
    throw std::runtime_error("\"" + std::string(key) + "\" is not one of the names it takes");
}

// The names a document may use, searched by NamedMember. The count is written out and has to
// change with the list: one larger than the entries would leave a pair with a null name to compare
// against.
constexpr std::array<std::pair<const char*, BlendMode>, 11> kBlendNames{{
    {"Zero", BlendMode::Zero},
    {"One", BlendMode::One},
    {"DstColor", BlendMode::DstColor},
    {"SrcColor", BlendMode::SrcColor},
    {"OneMinusDstColor", BlendMode::OneMinusDstColor},
    {"SrcAlpha", BlendMode::SrcAlpha},
    {"OneMinusSrcColor", BlendMode::OneMinusSrcColor},
    {"DstAlpha", BlendMode::DstAlpha},
    {"OneMinusDstAlpha", BlendMode::OneMinusDstAlpha},
    {"SrcAlphaSaturate", BlendMode::SrcAlphaSaturate},
    {"OneMinusSrcAlpha", BlendMode::OneMinusSrcAlpha},
}};
constexpr std::array<std::pair<const char*, CullMode>, 3> kCullNames{{
    {"Off", CullMode::Off},
    {"Front", CullMode::Front},
    {"Back", CullMode::Back},
}};
constexpr std::array<std::pair<const char*, CompareFunction>, 9> kCompareNames{{
    {"Disabled", CompareFunction::Disabled},
    {"Never", CompareFunction::Never},
    {"Less", CompareFunction::Less},
    {"Equal", CompareFunction::Equal},
    {"LessEqual", CompareFunction::LessEqual},
    {"Greater", CompareFunction::Greater},
    {"NotEqual", CompareFunction::NotEqual},
    {"GreaterEqual", CompareFunction::GreaterEqual},
    {"Always", CompareFunction::Always},
}};
constexpr std::array<std::pair<const char*, StencilOp>, 8> kStencilOpNames{{
    {"Keep", StencilOp::Keep},
    {"Zero", StencilOp::Zero},
    {"Replace", StencilOp::Replace},
    {"IncrementSaturate", StencilOp::IncrementSaturate},
    {"DecrementSaturate", StencilOp::DecrementSaturate},
    {"Invert", StencilOp::Invert},
    {"IncrementWrap", StencilOp::IncrementWrap},
    {"DecrementWrap", StencilOp::DecrementWrap},
}};

// A source as one string or as an array of lines.
std::string SourceText(const nlohmann::json& document, std::string_view key) {
    auto it = document.find(key);
    if (it != document.end() && it->is_string()) return it->get<std::string>();
    if (it == document.end() || !it->is_array()) {
        throw std::runtime_error("\"" + std::string(key) + "\" needs the GLSL source");
    }
    std::string text;
    for (const auto& line : *it) {
        if (!line.is_string())
            throw std::runtime_error("\"" + std::string(key) + "\" has a non-text line");
        // Every line gets its own newline, the last one too: ["a", "b"] becomes "a\nb\n". GLSL
        // needs them, as a preprocessor directive or a // comment runs to the end of its line.
        text += line.get_ref<const std::string&>();
        text += '\n';
    }
    return text;
}

// The colour mask as the channel letters it writes ("RGBA", "RGB", "0" for none).
int ColorMaskOf(const std::string& letters) {
    // Letters are OR-ed together, so their order and repeats do not matter. '0' adds nothing,
    // which makes "0" and an empty string both give a mask of 0.
    int mask = 0;
    for (char c : letters) {
        switch (c) {
            case 'R':
                mask |= static_cast<int>(ColorWriteMask::Red);
                break;
            case 'G':
                mask |= static_cast<int>(ColorWriteMask::Green);
                break;
            case 'B':
                mask |= static_cast<int>(ColorWriteMask::Blue);
                break;
            case 'A':
                mask |= static_cast<int>(ColorWriteMask::Alpha);
                break;
            case '0':
                break;
            default:
                throw std::runtime_error("\"colorMask\" takes the letters R, G, B, A or 0");
        }
    }
    return mask;
}

RenderState StateOf(const nlohmann::json& document) {
    RenderState state;
    // An absent "blend" and "Off" both leave the blend fields at RenderState's own defaults.
    if (auto blend = document.find("blend"); blend != document.end() && *blend != "Off") {
        if (!blend->is_array() || blend->size() != 2) {
            throw std::runtime_error("\"blend\" is \"Off\" or [source, destination]");
        }
        // NamedMember looks values up by key, so the two array elements are wrapped in an object.
        // Both keys are present, so the One and Zero fallbacks are not used, and an error names
        // "src" or "dst".
        nlohmann::json pair{{"src", (*blend)[0]}, {"dst", (*blend)[1]}};
        state.blend = true;
        state.srcBlend = NamedMember(pair, "src", kBlendNames, BlendMode::One);
        state.dstBlend = NamedMember(pair, "dst", kBlendNames, BlendMode::Zero);
    }
    state.cull = NamedMember(document, "cull", kCullNames, CullMode::Off);
    state.zTest = NamedMember(document, "zTest", kCompareNames, CompareFunction::LessEqual);
    // The default depends on state.blend, so the blend has to be read before this. A shader with a
    // blend pair does not write depth unless the document says so.
    state.zWrite = DocumentField(document, "zWrite", !state.blend);
    state.colorMask = ColorMaskOf(DocumentField<std::string>(document, "colorMask", "RGBA"));
    if (auto stencil = document.find("stencil"); stencil != document.end()) {
        if (!stencil->is_object()) throw std::runtime_error("\"stencil\" is not an object");
        state.stencil.ref = DocumentField(*stencil, "ref", 0);
        state.stencil.comp = NamedMember(*stencil, "comp", kCompareNames, CompareFunction::Always);
        state.stencil.pass = NamedMember(*stencil, "pass", kStencilOpNames, StencilOp::Keep);
        state.stencil.readMask = DocumentField(*stencil, "readMask", 255);
        state.stencil.writeMask = DocumentField(*stencil, "writeMask", 255);
    }
    return state;
}

// The value a property starts with when its document gives no "default".
ShaderValue DefaultValue(ShaderPropertyType type) {
    switch (type) {
        case ShaderPropertyType::Float:
            return 0.0f;
        case ShaderPropertyType::Color:
            return Color::white();
        case ShaderPropertyType::Vector:
            return Vector4::zero();
        case ShaderPropertyType::Matrix:
            return Matrix4x4::identity();
        case ShaderPropertyType::Texture:
            break;
    }
    // The pointer is null but typed, so the value still holds the texture alternative and a lookup
    // by type finds it.
    return std::shared_ptr<Texture2D>();
}

}  // namespace

// Reads a JSON value as the given property type and throws when its shape does not fit. A texture
// is not read from `value`: it gives an empty texture pointer.
ShaderValue ShaderValueOf(ShaderPropertyType type, const nlohmann::json& value) {
    // Wants exactly `count` numbers, so [1, 0, 0] for a colour throws. The array has room for 16,
    // the largest count asked for below; with 4, the rest stay zero.
    auto numbers = [&](size_t count) {
        std::array<float, 16> n{};
        if (!value.is_array() || value.size() != count) {
            throw std::runtime_error("a value of " + std::to_string(count) + " numbers is wanted");
        }
        for (size_t i = 0; i < count; ++i) {
            if (!value[i].is_number()) throw std::runtime_error("a value holds a non-number");
            n[i] = value[i].get<float>();
        }
        return n;
    };
    switch (type) {
        case ShaderPropertyType::Float:
            if (!value.is_number()) throw std::runtime_error("a float value is not a number");
            return value.get<float>();
        case ShaderPropertyType::Color: {
            auto n = numbers(4);
            return Color(n[0], n[1], n[2], n[3]);
        }
        case ShaderPropertyType::Vector: {
            auto n = numbers(4);
            return Vector4(n[0], n[1], n[2], n[3]);
        }
        case ShaderPropertyType::Matrix: {
            auto n = numbers(16);
            Matrix4x4 m;
            // The numbers go into the matrix's storage in the order they are listed, so a document
            // has to follow the layout of `m`.
            std::copy(n.begin(), n.end(), m.m);
            return m;
        }
        case ShaderPropertyType::Texture:
            break;
    }
    return std::shared_ptr<Texture2D>();
}

Shader::Shader(std::string shaderName, std::string vertexSource, std::string fragmentSource,
               std::vector<ShaderProperty> properties, RenderState state, int renderQueue)
    : shaderName_(std::move(shaderName)),
      vertex_(std::move(vertexSource)),
      fragment_(std::move(fragmentSource)),
      properties_(std::move(properties)),
      state_(state),
      renderQueue_(renderQueue) {}

// One object for the whole program, so its address can stand for the type, and it links to Asset's
// type as its parent.
const AssetType& Shader::StaticType() {
    static const AssetType type{"Shader", "Engine.Shader", &Asset::StaticType()};
    return type;
}

std::shared_ptr<Shader> Shader::FromDocument(const nlohmann::json& document, AssetContext&) {
    auto name = DocumentField<std::string>(document, "name", "");
    if (name.empty()) throw std::runtime_error("a shader needs a \"name\"");
    std::vector<ShaderProperty> properties;
    for (const auto& entry : DocumentList(document, "properties")) {
        auto propertyName = DocumentField<std::string>(entry, "name", "");
        if (propertyName.empty()) throw std::runtime_error("a shader property needs a \"name\"");
        auto type = NamedMember(entry, "type", kShaderPropertyTypeNames, ShaderPropertyType::Float);
        // Looked at after the type, which decides how the default is read. A Color property
        // without one starts white, while [1, 0, 0, 1] is parsed into red.
        auto fallback = entry.find("default");
        properties.push_back({propertyName, fallback == entry.end()
                                                ? DefaultValue(type)
                                                : ShaderValueOf(type, *fallback)});
    }
    RenderState state = StateOf(document);
    // A "queue" in the document wins. Otherwise the blend state parsed above chooses between the
    // transparent and the geometry queue.
    int queue =
        DocumentField(document, "queue", state.blend ? kDefaultTransparentQueue : kGeometryQueue);
    auto shader = std::make_shared<Shader>(name, SourceText(document, "vertex"),
                                           SourceText(document, "fragment"), std::move(properties),
                                           state, queue);
    Register(shader);
    return shader;
}

// Null when no shader has that name.
std::shared_ptr<Shader> Shader::Find(std::string_view shaderName) {
    return TheRegistry().Find(shaderName);
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    TheRegistry().Register(std::move(shader));
}

const std::shared_ptr<Shader>& Shader::ErrorShader() {
    return TheRegistry().error();
}

// The parameter's type picks the template's T, and with it the alternative stored, so a value
// reads back only through the getter of the same type.
void Shader::SetGlobalFloat(std::string_view name, float value) {
    SetGlobal(name, value);
}
void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
    SetGlobal(name, value);
}
void Shader::SetGlobalColor(std::string_view name, const Color& value) {
    SetGlobal(name, value);
}
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> value) {
    SetGlobal(name, std::move(value));
}
float Shader::GetGlobalFloat(std::string_view name) {
    return GetGlobal(name, 0.0f);
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
    return GetGlobal(name, Vector4::zero());
}
// An unset global colour reads as clear, unlike a material property without a default, which
// starts white.
Color Shader::GetGlobalColor(std::string_view name) {
    return GetGlobal(name, Color::clear());
}
std::shared_ptr<Texture2D> Shader::GetGlobalTexture(std::string_view name) {
    return GetGlobal(name, std::shared_ptr<Texture2D>());
}

// The pointer leads into the map. Setting other globals leaves it valid and setting the same name
// changes what it shows, but after ClearGlobals it must not be used.
const ShaderValue* Shader::FindGlobal(std::string_view name) {
    auto& globals = Globals();
    auto it = globals.find(name);
    return it == globals.end() ? nullptr : &it->second;
}

void Shader::ClearGlobals() {
    Globals().clear();
}

// Searches in declaration order, so the first of two properties with the same name is found. The
// pointer is valid as long as the shader lives.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    auto it = std::find_if(properties_.begin(), properties_.end(),
                           [&](const ShaderProperty& p) { return p.name == name; });
    return it == properties_.end() ? nullptr : &*it;
}

}  // namespace engine
