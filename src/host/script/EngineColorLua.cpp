/*
 * Registers the colour value type with its channels, named colours, blending and operators. A
 * script works on its own copy, so changing a channel affects that copy alone.
 */
#include "engine/math/Color.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineColor(lua::State& s) {
    using engine::Color;
    // The builder is kept in a variable because AddArithmetic needs it again after the chain. The
    // names "gray" and "grey" both lead to Color::gray.
    auto b = lua::ValueClass<Color>(s, "Engine.Color");
    b.Constructor<>()
        .Constructor<float, float, float>()
        .Constructor<float, float, float, float>()
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .StaticProperty("white", &Color::white)
        .StaticProperty("black", &Color::black)
        .StaticProperty("clear", &Color::clear)
        .StaticProperty("red", &Color::red)
        .StaticProperty("green", &Color::green)
        .StaticProperty("blue", &Color::blue)
        .StaticProperty("yellow", &Color::yellow)
        .StaticProperty("gray", &Color::gray)
        .StaticProperty("grey", &Color::gray)
        .Property("grayscale", &Color::grayscale)
        .Static("Lerp", &Color::Lerp)
        .Static("LerpUnclamped", &Color::LerpUnclamped)
        .Meta("__mul", [](const Color& x, const Color& y) { return x * y; });
    // The lambda supplies the text form: "RGBA" followed by the channels in the order r, g, b, a.
    // Colour times colour is bound separately above, channel work being left to Color's own
    // operator.
    detail::AddArithmetic<Color>(b, [](const Color& c) {
        return "RGBA" + detail::Fixed({c.r, c.g, c.b, c.a}, 3);
    });
}

}  // namespace host
