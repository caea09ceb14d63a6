/*
 * Exposes the colour to scripts as a value class: constructors, component fields, named constants,
 * interpolation and operators. Most of it binds directly to engine functions, and the shared
 * helper AddArithmetic completes the class at the end.
 */
#include "engine/math/Color.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineColor(lua::State& s) {
    using engine::Color;
    // The builder is kept in a variable because it is needed twice, for the chain below and then
    // for AddArithmetic.
    auto b = lua::ValueClass<Color>(s, "Engine.Color",
                                    "A colour with red, green, blue and alpha from 0 to 1.");
    // The constructors differ in their number of arguments: none, three or four. Both spellings
    // gray and grey read the same engine constant, so they cannot drift apart.
    b.Constructor<>("Transparent black.")
        .Constructor<float, float, float>({"An opaque colour.", {"r", "g", "b"}})
        .Constructor<float, float, float, float>({"A colour.", {"r", "g", "b", "a"}})
        .Field("r", &Color::r, "Red.")
        .Field("g", &Color::g, "Green.")
        .Field("b", &Color::b, "Blue.")
        .Field("a", &Color::a, "Alpha; 0 is transparent.")
        .StaticProperty("white", &Color::white, "(1, 1, 1, 1).")
        .StaticProperty("black", &Color::black, "(0, 0, 0, 1).")
        .StaticProperty("clear", &Color::clear, "(0, 0, 0, 0).")
        .StaticProperty("red", &Color::red, "(1, 0, 0, 1).")
        .StaticProperty("green", &Color::green, "(0, 1, 0, 1).")
        .StaticProperty("blue", &Color::blue, "(0, 0, 1, 1).")
        .StaticProperty("yellow", &Color::yellow, "(1, 0.92, 0.016, 1).")
        .StaticProperty("gray", &Color::gray, "(0.5, 0.5, 0.5, 1).")
        .StaticProperty("grey", &Color::gray, "The same as gray.")
        .Property("grayscale", &Color::grayscale, "The brightness as the eye sees it.")
        .Static("Lerp", &Color::Lerp,
                {"The colour a fraction of the way between two, the fraction clamped to 0..1.",
                 {"from", "to", "t"}})
        .Static("LerpUnclamped", &Color::LerpUnclamped,
                {"The same without clamping the fraction.", {"from", "to", "t"}})
        .Meta("__mul", [](const Color& x, const Color& y) { return x * y; });
    // The lambda gives the text form of a colour: the prefix RGBA followed by the components in
    // the order r, g, b, a, formatted by Fixed with 3 as its second argument.
    detail::AddArithmetic<Color>(b, [](const Color& c) {
        return "RGBA" + detail::Fixed({c.r, c.g, c.b, c.a}, 3);
    });
}

}  // namespace host
