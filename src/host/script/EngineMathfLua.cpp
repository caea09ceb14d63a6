/*
 * Publishes number helpers to Lua as constants and static functions. No constructor or instance
 * method is declared, so scripts call everything on the class itself. The functions are bound by
 * address, so scripts run the same arithmetic as engine code.
 */
#include "engine/math/Mathf.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineMathf(lua::State& s) {
    using engine::Mathf;
    // Some pairs differ only at the edges: Lerp(0, 10, 1.5) gives 10 because the fraction is
    // clamped, while LerpUnclamped gives 15. Repeat(5, 3) wraps to 2, but PingPong(5, 3) turns
    // back at 3 and gives 1. DeltaAngle(350, 10) is 20, not -340, since it takes the short way
    // round. Epsilon is far too small to serve as a rounding tolerance; Approximately is the call
    // for comparing computed numbers.
    lua::Class<Mathf>(s, "Engine.Mathf", "Number helpers.")
        .Constant("PI", Mathf::PI, "3.14159...")
        .Constant("Deg2Rad", Mathf::Deg2Rad, "Multiply degrees by it to get radians.")
        .Constant("Rad2Deg", Mathf::Rad2Deg, "Multiply radians by it to get degrees.")
        .Constant("Epsilon", Mathf::Epsilon, "The smallest positive float.")
        .Static("Clamp", &Mathf::Clamp,
                {"The value kept between the bounds.", {"value", "min", "max"}})
        .Static("Clamp01", &Mathf::Clamp01, {"The value kept between 0 and 1.", {"value"}})
        .Static("Lerp", &Mathf::Lerp,
                {"The number a fraction of the way from a to b, the fraction clamped to 0..1.",
                 {"a", "b", "t"}})
        .Static("LerpUnclamped", &Mathf::LerpUnclamped,
                {"The same without clamping the fraction.", {"a", "b", "t"}})
        .Static("InverseLerp", &Mathf::InverseLerp,
                {"How far the value lies from a to b, as a fraction 0..1.", {"a", "b", "value"}})
        .Static(
            "MoveTowards", &Mathf::MoveTowards,
            {"Current moved toward target by at most maxDelta.", {"current", "target", "maxDelta"}})
        .Static("DeltaAngle", &Mathf::DeltaAngle,
                {"The shortest turn in degrees from one angle to another.", {"current", "target"}})
        .Static("MoveTowardsAngle", &Mathf::MoveTowardsAngle,
                {"An angle turned toward target by at most maxDelta degrees.",
                 {"current", "target", "maxDelta"}})
        .Static("Repeat", &Mathf::Repeat, {"The value wrapped into 0..length.", {"t", "length"}})
        .Static("PingPong", &Mathf::PingPong,
                {"The value bounced back and forth between 0 and length.", {"t", "length"}})
        .Static("SmoothStep", &Mathf::SmoothStep,
                {"Eases from one number to another as t goes from 0 to 1.", {"from", "to", "t"}})
        .Static("Approximately", &Mathf::Approximately,
                {"Whether two numbers are equal but for rounding.", {"a", "b"}})
        .Static("Sign", &Mathf::Sign, {"1 for zero or more, -1 below zero.", {"value"}});
}

}  // namespace host
