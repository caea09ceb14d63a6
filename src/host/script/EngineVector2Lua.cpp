#include "engine/math/Vector2.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineVector2(lua::State& s) {
    using engine::Vector2;
    auto b = lua::ValueClass<Vector2>(s, "Engine.Vector2", "A 2D vector or point.");
    b.Constructor<>("(0, 0).")
        .Constructor<float, float>({"From its components.", {"x", "y"}})
        .Field("x", &Vector2::x, "Component x.")
        .Field("y", &Vector2::y, "Component y.")
        .StaticProperty("zero", &Vector2::zero, "(0, 0).")
        .StaticProperty("one", &Vector2::one, "(1, 1).")
        .StaticProperty("up", &Vector2::up, "(0, 1).")
        .StaticProperty("down", &Vector2::down, "(0, -1).")
        .StaticProperty("left", &Vector2::left, "(-1, 0).")
        .StaticProperty("right", &Vector2::right, "(1, 0).")
        .Property("magnitude", &Vector2::magnitude, "Its length.")
        .Property("sqrMagnitude", &Vector2::sqrMagnitude, "Its length squared; cheaper.")
        .Property("normalized", &Vector2::normalized, "The same direction with length 1.")
        .Method(
            "Normalize", [](Vector2& v) { v = v.normalized(); }, "Makes its length 1.")
        .Method("Set",
                [](Vector2& v, float x, float y) {
                    v = {x, y};
                },
                {"Sets both components.", {"x", "y"}})
        .Static("Dot", &Vector2::Dot, {"The dot product.", {"lhs", "rhs"}})
        .Static("Distance", &Vector2::Distance, {"The distance between two points.", {"a", "b"}})
        .Static("Angle", &Vector2::Angle,
                {"The angle in degrees between two directions, 0 to 180.", {"from", "to"}})
        .Static("SignedAngle", &Vector2::SignedAngle,
                {"The same, negative when turning clockwise.", {"from", "to"}})
        .Static("Lerp", &Vector2::Lerp,
                {"The point a fraction of the way from a to b, the fraction clamped to 0..1.",
                 {"a", "b", "t"}})
        .Static("LerpUnclamped", &Vector2::LerpUnclamped,
                {"The same without clamping the fraction.", {"a", "b", "t"}})
        .Static("MoveTowards", &Vector2::MoveTowards,
                {"Current moved toward target by at most maxDistanceDelta.",
                 {"current", "target", "maxDistanceDelta"}})
        .Static("Scale", &Vector2::Scale, {"The components multiplied one by one.", {"a", "b"}})
        .Static("Perpendicular", &Vector2::Perpendicular,
                {"The direction turned 90 degrees counter-clockwise.", {"inDirection"}});
    detail::AddVectorArithmetic<Vector2>(b, [](const Vector2& v) {
        return detail::Fixed({v.x, v.y});
    });
}

}  // namespace host
