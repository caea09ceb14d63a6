/*
 * Publishes the three-component vector to Lua as a value type with its constants, measures,
 * interpolation and projection helpers. One builder takes the named members and is then passed to
 * the shared helper, which completes it with operators, text form and equality.
 */
#include "engine/math/Vector3.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineVector3(lua::State& s) {
    using engine::Vector3;
    auto b = lua::ValueClass<Vector3>(s, "Engine.Vector3");
    // The two-number form is registered beside the three-number one, so a script may leave out z
    // and the C++ constructor decides its value.
    b.Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float>()
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z)
        .StaticProperty("zero", &Vector3::zero)
        .StaticProperty("one", &Vector3::one)
        .StaticProperty("up", &Vector3::up)
        .StaticProperty("down", &Vector3::down)
        .StaticProperty("left", &Vector3::left)
        .StaticProperty("right", &Vector3::right)
        .StaticProperty("forward", &Vector3::forward)
        .StaticProperty("back", &Vector3::back)
        .Property("magnitude", &Vector3::magnitude)
        .Property("sqrMagnitude", &Vector3::sqrMagnitude)
        .Property("normalized", &Vector3::normalized)
        .Method("Normalize", [](Vector3& v) { v = v.normalized(); })
        .Method("Set",
                [](Vector3& v, float x, float y, float z) {
                    // Replaces all three components through the reference; with no return value, a
                    // script cannot chain a call onto Set.
                    v = {x, y, z};
                })
        .Static("Dot", &Vector3::Dot)
        .Static("Cross", &Vector3::Cross)
        .Static("Scale", &Vector3::Scale)
        .Static("Distance", &Vector3::Distance)
        .Static("Angle", &Vector3::Angle)
        .Static("SignedAngle", &Vector3::SignedAngle)
        .Static("Lerp", &Vector3::Lerp)
        .Static("LerpUnclamped", &Vector3::LerpUnclamped)
        .Static("MoveTowards", &Vector3::MoveTowards)
        .Static("RotateTowards", &Vector3::RotateTowards)
        .Static("Project", &Vector3::Project)
        .Static("ProjectOnPlane", &Vector3::ProjectOnPlane)
        .Static("Reflect", &Vector3::Reflect)
        .Static("Min", &Vector3::Min)
        .Static("Max", &Vector3::Max);
    // The * and / added here take a number on one side, not two vectors; products of two vectors
    // go through named statics such as Dot and Cross.
    detail::AddVectorArithmetic<Vector3>(b, [](const Vector3& v) {
        // 1, 2 and 3.456 print as (1.00, 2.00, 3.46).
        return detail::Fixed({v.x, v.y, v.z});
    });
}

}  // namespace host
