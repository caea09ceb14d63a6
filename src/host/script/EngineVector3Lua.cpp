#include "engine/math/Vector3.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineVector3(lua::State& s) {
    using engine::Vector3;
    auto b = lua::ValueClass<Vector3>(s, "Engine.Vector3", "A 3D vector or point.");
    b.Constructor<>("(0, 0, 0).")
        .Constructor<float, float>({"(x, y, 0).", {"x", "y"}})
        .Constructor<float, float, float>({"From its components.", {"x", "y", "z"}})
        .Field("x", &Vector3::x, "Component x.")
        .Field("y", &Vector3::y, "Component y.")
        .Field("z", &Vector3::z, "Component z.")
        .StaticProperty("zero", &Vector3::zero, "(0, 0, 0).")
        .StaticProperty("one", &Vector3::one, "(1, 1, 1).")
        .StaticProperty("up", &Vector3::up, "(0, 1, 0).")
        .StaticProperty("down", &Vector3::down, "(0, -1, 0).")
        .StaticProperty("left", &Vector3::left, "(-1, 0, 0).")
        .StaticProperty("right", &Vector3::right, "(1, 0, 0).")
        .StaticProperty("forward", &Vector3::forward, "(0, 0, 1).")
        .StaticProperty("back", &Vector3::back, "(0, 0, -1).")
        .Property("magnitude", &Vector3::magnitude, "Its length.")
        .Property("sqrMagnitude", &Vector3::sqrMagnitude, "Its length squared; cheaper.")
        .Property("normalized", &Vector3::normalized, "The same direction with length 1.")
        .Method(
            "Normalize", [](Vector3& v) { v = v.normalized(); }, "Makes its length 1.")
        .Method("Set",
                [](Vector3& v, float x, float y, float z) {
                    v = {x, y, z};
                },
                {"Sets the components.", {"x", "y", "z"}})
        .Static("Dot", &Vector3::Dot, {"The dot product.", {"lhs", "rhs"}})
        .Static("Cross", &Vector3::Cross, {"The cross product.", {"lhs", "rhs"}})
        .Static("Scale", &Vector3::Scale, {"The components multiplied one by one.", {"a", "b"}})
        .Static("Distance", &Vector3::Distance, {"The distance between two points.", {"a", "b"}})
        .Static("Angle", &Vector3::Angle,
                {"The angle in degrees between two directions, 0 to 180.", {"from", "to"}})
        .Static("SignedAngle", &Vector3::SignedAngle,
                {"The same, signed by the turn about an axis.", {"from", "to", "axis"}})
        .Static("Lerp", &Vector3::Lerp,
                {"The point a fraction of the way from a to b, the fraction clamped to 0..1.",
                 {"a", "b", "t"}})
        .Static("LerpUnclamped", &Vector3::LerpUnclamped,
                {"The same without clamping the fraction.", {"a", "b", "t"}})
        .Static("MoveTowards", &Vector3::MoveTowards,
                {"Current moved toward target by at most maxDistanceDelta.",
                 {"current", "target", "maxDistanceDelta"}})
        .Static("RotateTowards", &Vector3::RotateTowards,
                {"A direction turned toward target by at most maxRadiansDelta, its length by at "
                 "most maxMagnitudeDelta.",
                 {"current", "target", "maxRadiansDelta", "maxMagnitudeDelta"}})
        .Static("Project", &Vector3::Project,
                {"The part of a vector along a normal.", {"vector", "onNormal"}})
        .Static("ProjectOnPlane", &Vector3::ProjectOnPlane,
                {"The part of a vector in the plane of a normal.", {"vector", "planeNormal"}})
        .Static("Reflect", &Vector3::Reflect,
                {"A direction mirrored on the plane of a normal.", {"inDirection", "inNormal"}})
        .Static("Min", &Vector3::Min, {"The smaller of each component.", {"lhs", "rhs"}})
        .Static("Max", &Vector3::Max, {"The larger of each component.", {"lhs", "rhs"}});
    detail::AddVectorArithmetic<Vector3>(b, [](const Vector3& v) {
        return detail::Fixed({v.x, v.y, v.z});
    });
}

}  // namespace host
