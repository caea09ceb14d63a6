#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

enum class ShaderPropertyType : int32_t { Float, Color, Vector, Texture, Matrix };

// A value a shader reads by name: from a material, a shader's default or the global values.
using ShaderValue = std::variant<float, Color, Vector4, std::shared_ptr<Texture2D>, Matrix4x4>;

inline ShaderPropertyType TypeOf(const ShaderValue& value) {
    return static_cast<ShaderPropertyType>(value.index());
}

}  // namespace engine
