/*
 * Publishes the four-component vector to Lua as a value type with fewer helpers than the smaller
 * vectors: normalized can be read, but no Normalize or Set changes a vector in place.
 */
#include "engine/math/Vector4.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineVector4(lua::State& s) {
    using engine::Vector4;
    auto b = lua::ValueClass<Vector4>(s, "Engine.Vector4");
    b.Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w)
        .StaticProperty("zero", &Vector4::zero)
        .StaticProperty("one", &Vector4::one)
        .Property("magnitude", &Vector4::magnitude)
        .Property("sqrMagnitude", &Vector4::sqrMagnitude)
        .Property("normalized", &Vector4::normalized)
        .Static("Dot", &Vector4::Dot)
        .Static("Lerp", &Vector4::Lerp)
        .Static("Scale", &Vector4::Scale);
    // Takes the same builder as the chain above, so the operators land on Engine.Vector4 itself.
    detail::AddVectorArithmetic<Vector4>(b, [](const Vector4& v) {
        return detail::Fixed({v.x, v.y, v.z, v.w});
    });
}

}  // namespace host
