/*
 * Translates a RenderState into GL calls and remembers the last one applied, so that repeating it
 * costs only a comparison. Apply compares whole states: if any field differs, it goes through all
 * the groups again. The memory is valid only while nothing else touches this GL state; after such
 * a change ResetForClear must run before the next Apply.
 */
#include "engine/render/GlState.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

// The return after the switch serves only values outside the enum; it is the same factor as One.
GLenum Factor(BlendMode mode) {
    switch (mode) {
        case BlendMode::Zero:
            return GL_ZERO;
        case BlendMode::One:
            return GL_ONE;
        case BlendMode::DstColor:
            return GL_DST_COLOR;
        case BlendMode::SrcColor:
            return GL_SRC_COLOR;
        case BlendMode::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendMode::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendMode::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendMode::DstAlpha:
            return GL_DST_ALPHA;
        case BlendMode::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendMode::SrcAlphaSaturate:
            return GL_SRC_ALPHA_SATURATE;
        case BlendMode::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// Disabled shares GL_ALWAYS with Always, which Apply relies on when it must keep the depth test on
// just for writing.
GLenum Compare(CompareFunction function) {
    switch (function) {
        case CompareFunction::Never:
            return GL_NEVER;
        case CompareFunction::Less:
            return GL_LESS;
        case CompareFunction::Equal:
            return GL_EQUAL;
        case CompareFunction::LessEqual:
            return GL_LEQUAL;
        case CompareFunction::Greater:
            return GL_GREATER;
        case CompareFunction::NotEqual:
            return GL_NOTEQUAL;
        case CompareFunction::GreaterEqual:
            return GL_GEQUAL;
        case CompareFunction::Disabled:
        case CompareFunction::Always:
            return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum Operation(StencilOp op) {
    switch (op) {
        case StencilOp::Keep:
            return GL_KEEP;
        case StencilOp::Zero:
            return GL_ZERO;
        case StencilOp::Replace:
            return GL_REPLACE;
        case StencilOp::IncrementSaturate:
            return GL_INCR;
        case StencilOp::DecrementSaturate:
            return GL_DECR;
        case StencilOp::Invert:
            return GL_INVERT;
        case StencilOp::IncrementWrap:
            return GL_INCR_WRAP;
        case StencilOp::DecrementWrap:
            return GL_DECR_WRAP;
    }
    return GL_KEEP;
}

void Toggle(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

}  // namespace

void GlState::Apply(const RenderState& s) {
    if (current_ && *current_ == s) return;
    Toggle(GL_BLEND, s.blend);
    // With blending off the old factors stay set. GL ignores them then, and they are set anew
    // whenever a changed state turns blending on.
    if (s.blend) glBlendFunc(Factor(s.srcBlend), Factor(s.dstBlend));
    Toggle(GL_CULL_FACE, s.cull != CullMode::Off);
    if (s.cull != CullMode::Off) glCullFace(s.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // GL writes depth only while the depth test is enabled. A state with zTest Disabled and zWrite
    // on therefore keeps the test enabled, with a comparison that always passes.
    Toggle(GL_DEPTH_TEST, s.zTest != CompareFunction::Disabled || s.zWrite);
    glDepthFunc(Compare(s.zTest));
    glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    // Each channel is one bit of the mask, tested separately because GL takes four flags.
    int m = s.colorMask;
    glColorMask((m & static_cast<int>(ColorWriteMask::Red)) != 0,
                (m & static_cast<int>(ColorWriteMask::Green)) != 0,
                (m & static_cast<int>(ColorWriteMask::Blue)) != 0,
                (m & static_cast<int>(ColorWriteMask::Alpha)) != 0);
    // A passive stencil state switches the test off and leaves function, operations and mask as
    // they were, since they have no effect on drawing then.
    bool stencil = !s.stencil.passive();
    Toggle(GL_STENCIL_TEST, stencil);
    if (stencil) {
        glStencilFunc(Compare(s.stencil.comp), s.stencil.ref,
                      static_cast<GLuint>(s.stencil.readMask));
        // Pixels that fail the stencil or the depth test leave the stencil value alone; only those
        // that pass both apply the chosen operation.
        glStencilOp(GL_KEEP, GL_KEEP, Operation(s.stencil.pass));
        glStencilMask(static_cast<GLuint>(s.stencil.writeMask));
    }
    current_ = s;
}

// Clears obey the write masks, so a mask left by the last draw, such as depth writes off, would
// keep the clear from that buffer. Dropping `current_` makes the next Apply set everything again.
void GlState::ResetForClear() {
    current_.reset();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Covers all eight bits of the stencil buffer.
    glStencilMask(0xff);
}

}  // namespace engine
