#include "engine/math/Vector4.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineVector4(lua::State& s) {
    using engine::Vector4;
    auto b = lua::ValueClass<Vector4>(s, "Engine.Vector4", "A 4D vector.");
    b.Constructor<>("(0, 0, 0, 0).")
        .Constructor<float, float, float, float>({"From its components.", {"x", "y", "z", "w"}})
        .Field("x", &Vector4::x, "Component x.")
        .Field("y", &Vector4::y, "Component y.")
        .Field("z", &Vector4::z, "Component z.")
        .Field("w", &Vector4::w, "Component w.")
        .StaticProperty("zero", &Vector4::zero, "(0, 0, 0, 0).")
        .StaticProperty("one", &Vector4::one, "(1, 1, 1, 1).")
        .Property("magnitude", &Vector4::magnitude, "Its length.")
        .Property("sqrMagnitude", &Vector4::sqrMagnitude, "Its length squared; cheaper.")
        .Property("normalized", &Vector4::normalized, "The same direction with length 1.")
        .Static("Dot", &Vector4::Dot, {"The dot product.", {"a", "b"}})
        .Static("Lerp", &Vector4::Lerp,
                {"The vector a fraction of the way from a to b, the fraction clamped to 0..1.",
                 {"a", "b", "t"}})
        .Static("Scale", &Vector4::Scale, {"The components multiplied one by one.", {"a", "b"}});
    detail::AddVectorArithmetic<Vector4>(b, [](const Vector4& v) {
        return detail::Fixed({v.x, v.y, v.z, v.w});
    });
}

}  // namespace host
