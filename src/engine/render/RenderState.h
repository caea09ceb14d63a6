#pragma once

#include <cstdint>

namespace engine {

enum class BlendMode : int32_t {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha
};

enum class CullMode : int32_t { Off, Front, Back };

// Numbered as scripts and material documents give them; Disabled turns the test off.
enum class CompareFunction : int32_t {
    Disabled,
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};

enum class StencilOp : int32_t {
    Keep,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap
};

// Bits of the colour channels a draw writes.
enum class ColorWriteMask : int32_t { Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15 };

struct StencilState {
    int ref = 0;
    CompareFunction comp = CompareFunction::Always;
    StencilOp pass = StencilOp::Keep;
    int readMask = 255;
    int writeMask = 255;

    // Stencil left alone: every pixel passes and nothing is written.
    bool passive() const {
        return (comp == CompareFunction::Always || comp == CompareFunction::Disabled) &&
               (pass == StencilOp::Keep || writeMask == 0);
    }
    friend bool operator==(const StencilState&, const StencilState&) = default;
};

// The fixed-function state a shader draws with; materials may replace the stencil part and the
// colour mask.
struct RenderState {
    bool blend = false;
    BlendMode srcBlend = BlendMode::One;
    BlendMode dstBlend = BlendMode::Zero;
    CullMode cull = CullMode::Off;
    CompareFunction zTest = CompareFunction::LessEqual;
    bool zWrite = true;
    int colorMask = static_cast<int>(ColorWriteMask::All);
    StencilState stencil;

    friend bool operator==(const RenderState&, const RenderState&) = default;
};

}  // namespace engine
