#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// A colour of 8 bits a channel, as interface vertices carry it.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    static Color32 From(const Color& c) {
        auto channel = [](float v) {
            return static_cast<uint8_t>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f));
        };
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    friend bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace engine
