/*
 * Gives scripts the engine's math helpers and constants as members of Engine.Mathf, so that script
 * and host code calculate with the same functions.
 */
#include "engine/math/Mathf.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineMathf(lua::State& s) {
    using engine::Mathf;
    // No constructor is registered, as there is nothing to create. Each function is bound by its
    // bare address, so adding an overload of, say, Clamp in C++ makes that address ambiguous, and
    // the line then needs a cast or a lambda.
    lua::Class<Mathf>(s, "Engine.Mathf")
        .Constant("PI", Mathf::PI)
        .Constant("Deg2Rad", Mathf::Deg2Rad)
        .Constant("Rad2Deg", Mathf::Rad2Deg)
        .Constant("Epsilon", Mathf::Epsilon)
        .Static("Clamp", &Mathf::Clamp)
        .Static("Clamp01", &Mathf::Clamp01)
        .Static("Lerp", &Mathf::Lerp)
        .Static("LerpUnclamped", &Mathf::LerpUnclamped)
        .Static("InverseLerp", &Mathf::InverseLerp)
        .Static("MoveTowards", &Mathf::MoveTowards)
        .Static("DeltaAngle", &Mathf::DeltaAngle)
        .Static("MoveTowardsAngle", &Mathf::MoveTowardsAngle)
        .Static("Repeat", &Mathf::Repeat)
        .Static("PingPong", &Mathf::PingPong)
        .Static("SmoothStep", &Mathf::SmoothStep)
        .Static("Approximately", &Mathf::Approximately)
        .Static("Sign", &Mathf::Sign);
}

}  // namespace host
