#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "lua/ClassBuilder.h"

// Shared parts of the value-type exports.
namespace host::detail {

// + and - between two values, * and / by a number (on either side for *), == and tostring.
template <class V, class Builder, class Text>
void AddArithmetic(Builder& builder, Text text) {
    builder.Meta("__add", [](const V& a, const V& b) -> V { return a + b; })
        .Meta("__sub", [](const V& a, const V& b) -> V { return a - b; })
        .Meta("__mul", [](const V& a, float s) -> V { return a * s; })
        .Meta("__mul", [](float s, const V& a) -> V { return s * a; })
        .Meta("__div", [](const V& a, float s) -> V { return a / s; })
        .Meta("__tostring", text)
        .Equality();
}

// Vectors also negate.
template <class V, class Builder, class Text>
void AddVectorArithmetic(Builder& builder, Text text) {
    AddArithmetic<V>(builder, text);
    builder.Meta("__unm", [](const V& a) -> V { return -a; });
}

// "(1.00, 2.00)": the values in brackets with a fixed number of decimals.
inline std::string Fixed(std::initializer_list<float> values, int decimals = 2) {
    std::string out = "(";
    for (float v : values) {
        if (out.size() > 1) out += ", ";
        out += fmt::format("{:.{}f}", v, decimals);
    }
    return out + ")";
}

// An enum member that scripts give as an integer, one of the first `count`; anything else raises.
template <class E>
E EnumFromScript(int value, int count, std::string_view what) {
    if (value < 0 || value >= count) {
        throw std::invalid_argument(
            fmt::format("{} {} is not one of 0 to {}", what, value, count - 1));
    }
    return static_cast<E>(value);
}

}  // namespace host::detail
