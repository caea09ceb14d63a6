#include "engine/math/Quaternion.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineQuaternion(lua::State& s) {
    using engine::Quaternion;
    using engine::Vector3;
    lua::ValueClass<Quaternion>(s, "Engine.Quaternion", "A rotation.")
        .Constructor<>("All zero; use identity for no rotation.")
        .Constructor<float, float, float, float>({"From its components.", {"x", "y", "z", "w"}})
        .Field("x", &Quaternion::x, "Component x.")
        .Field("y", &Quaternion::y, "Component y.")
        .Field("z", &Quaternion::z, "Component z.")
        .Field("w", &Quaternion::w, "Component w.")
        .StaticProperty("identity", &Quaternion::identity, "No rotation.")
        .Property(
            "eulerAngles", &Quaternion::eulerAngles,
            [](Quaternion& q, const Vector3& e) { q = Quaternion::Euler(e); },
            "The rotation as angles in degrees about x, y and z.")
        .Property("normalized", &Quaternion::normalized, "The same rotation with length 1.")
        .Static("Euler", [](const Vector3& e) { return Quaternion::Euler(e); },
                {"The rotation by angles in degrees about z, x and y, in that order.", {"euler"}})
        .Static("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); },
                {"The same from three numbers.", {"x", "y", "z"}})
        .Static("AngleAxis", &Quaternion::AngleAxis,
                {"A rotation of degrees about an axis.", {"angle", "axis"}})
        .Static("LookRotation", [](const Vector3& f) { return Quaternion::LookRotation(f); },
                {"The rotation that looks along forward with the world's up.", {"forward"}})
        .Static("LookRotation", &Quaternion::LookRotation,
                {"The rotation that looks along forward with up as up.", {"forward", "upwards"}})
        .Static("FromToRotation", &Quaternion::FromToRotation,
                {"The rotation that turns one direction into another.",
                 {"fromDirection", "toDirection"}})
        .Static("Dot", &Quaternion::Dot, {"The dot product of two rotations.", {"a", "b"}})
        .Static("Angle", &Quaternion::Angle,
                {"The angle in degrees between two rotations.", {"a", "b"}})
        .Static("Inverse", &Quaternion::Inverse, {"The opposite rotation.", {"rotation"}})
        .Static("Normalize", &Quaternion::Normalize, {"The rotation with length 1.", {"q"}})
        .Static("Slerp", &Quaternion::Slerp,
                {"The rotation a fraction of the way from a to b along the sphere, clamped.",
                 {"a", "b", "t"}})
        .Static("SlerpUnclamped", &Quaternion::SlerpUnclamped,
                {"The same without clamping.", {"a", "b", "t"}})
        .Static("Lerp", &Quaternion::Lerp,
                {"The same along a straight line, normalised; faster.", {"a", "b", "t"}})
        .Static("LerpUnclamped", &Quaternion::LerpUnclamped,
                {"The same without clamping.", {"a", "b", "t"}})
        .Static("RotateTowards", &Quaternion::RotateTowards,
                {"From turned toward to by at most maxDegreesDelta.",
                 {"from", "to", "maxDegreesDelta"}})
        .Meta("__mul", [](const Quaternion& a, const Quaternion& b) { return a * b; })
        .Meta("__mul", [](const Quaternion& q, const Vector3& v) { return q * v; })
        .Meta("__tostring",
              [](const Quaternion& q) {
                  return detail::Fixed({q.x, q.y, q.z, q.w}, 5);
              })
        .Equality();
}

}  // namespace host
