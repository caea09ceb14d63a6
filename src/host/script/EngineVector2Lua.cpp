/*
 * Publishes the two-component vector to Lua as a value type. The named members go on the builder
 * first, then the shared helper adds operators, text form and equality to the same builder.
 */
#include "engine/math/Vector2.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineVector2(lua::State& s) {
    using engine::Vector2;
    // Kept in a variable because AddVectorArithmetic takes the builder by non-const reference
    // after the chain below has used it.
    auto b = lua::ValueClass<Vector2>(s, "Engine.Vector2");
    b.Constructor<>()
        .Constructor<float, float>()
        .Field("x", &Vector2::x)
        .Field("y", &Vector2::y)
        .StaticProperty("zero", &Vector2::zero)
        .StaticProperty("one", &Vector2::one)
        .StaticProperty("up", &Vector2::up)
        .StaticProperty("down", &Vector2::down)
        .StaticProperty("left", &Vector2::left)
        .StaticProperty("right", &Vector2::right)
        .Property("magnitude", &Vector2::magnitude)
        .Property("sqrMagnitude", &Vector2::sqrMagnitude)
        .Property("normalized", &Vector2::normalized)
        .Method("Normalize", [](Vector2& v) { v = v.normalized(); })
        .Method("Set",
                [](Vector2& v, float x, float y) {
                    // Overwrites both components through the reference and returns nothing to Lua.
                    v = {x, y};
                })
        .Static("Dot", &Vector2::Dot)
        .Static("Distance", &Vector2::Distance)
        .Static("Angle", &Vector2::Angle)
        .Static("SignedAngle", &Vector2::SignedAngle)
        .Static("Lerp", &Vector2::Lerp)
        .Static("LerpUnclamped", &Vector2::LerpUnclamped)
        .Static("MoveTowards", &Vector2::MoveTowards)
        .Static("Scale", &Vector2::Scale)
        .Static("Perpendicular", &Vector2::Perpendicular);
    // The vector type is spelled out because it appears in no parameter of the helper and cannot
    // be deduced.
    detail::AddVectorArithmetic<Vector2>(b, [](const Vector2& v) {
        // With the default two decimals, 1 and 2.5 print as (1.00, 2.50).
        return detail::Fixed({v.x, v.y});
    });
}

}  // namespace host
