/*
 * Publishes the quaternion to Lua as a value type with its components, rotation helpers and
 * operators. Some Lua names are registered more than once, one entry per accepted signature. There
 * is no separate store for eulerAngles: writing it replaces the whole quaternion with one built
 * from the angles.
 */
#include "engine/math/Quaternion.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineQuaternion(lua::State& s) {
    using engine::Quaternion;
    using engine::Vector3;
    // Euler needs lambdas because an overloaded function has no single address to bind.
    // LookRotation has one address, but binding it loses the default of its later argument, so a
    // lambda supplies the short form. The two __mul entries differ in the right operand: a
    // quaternion or a Vector3.
    lua::ValueClass<Quaternion>(s, "Engine.Quaternion")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .StaticProperty("identity", &Quaternion::identity)
        .Property("eulerAngles", &Quaternion::eulerAngles,
                  [](Quaternion& q, const Vector3& e) { q = Quaternion::Euler(e); })
        .Property("normalized", &Quaternion::normalized)
        .Static("Euler", [](const Vector3& e) { return Quaternion::Euler(e); })
        .Static("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
        .Static("AngleAxis", &Quaternion::AngleAxis)
        .Static("LookRotation", [](const Vector3& f) { return Quaternion::LookRotation(f); })
        .Static("LookRotation", &Quaternion::LookRotation)
        .Static("FromToRotation", &Quaternion::FromToRotation)
        .Static("Dot", &Quaternion::Dot)
        .Static("Angle", &Quaternion::Angle)
        .Static("Inverse", &Quaternion::Inverse)
        .Static("Normalize", &Quaternion::Normalize)
        .Static("Slerp", &Quaternion::Slerp)
        .Static("SlerpUnclamped", &Quaternion::SlerpUnclamped)
        .Static("Lerp", &Quaternion::Lerp)
        .Static("LerpUnclamped", &Quaternion::LerpUnclamped)
        .Static("RotateTowards", &Quaternion::RotateTowards)
        .Meta("__mul", [](const Quaternion& a, const Quaternion& b) { return a * b; })
        .Meta("__mul", [](const Quaternion& q, const Vector3& v) { return q * v; })
        .Meta("__tostring",
              [](const Quaternion& q) {
                  // Components of a unit quaternion stay within -1 to 1, so two decimals would
                  // hide small rotations; 0, 0, 0, 1 prints as (0.00000, 0.00000, 0.00000,
                  // 1.00000).
                  return detail::Fixed({q.x, q.y, q.z, q.w}, 5);
              })
        .Equality();
}

}  // namespace host
