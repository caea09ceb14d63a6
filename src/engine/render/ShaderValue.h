#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

enum class ShaderPropertyType : int32_t { Float, Color, Vector, Texture, Matrix };

// The names documents and messages give the types, in the order of the enum.
inline constexpr std::array<std::pair<const char*, ShaderPropertyType>, 5> kShaderPropertyTypeNames{
    {
        {"Float", ShaderPropertyType::Float},
        {"Color", ShaderPropertyType::Color},
        {"Vector", ShaderPropertyType::Vector},
        {"Texture", ShaderPropertyType::Texture},
        {"Matrix", ShaderPropertyType::Matrix},
    }};

inline const char* NameOf(ShaderPropertyType type) {
    return kShaderPropertyTypeNames[static_cast<size_t>(type)].first;
}

// A value a shader reads by name: from a material, a shader's default or the global values.
using ShaderValue = std::variant<float, Color, Vector4, std::shared_ptr<Texture2D>, Matrix4x4>;

inline ShaderPropertyType TypeOf(const ShaderValue& value) {
    return static_cast<ShaderPropertyType>(value.index());
}

}  // namespace engine
