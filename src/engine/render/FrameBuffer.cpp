/*
 * Owns an off-screen framebuffer with its colour and depth-stencil renderbuffers, and copies its
 * pixels to memory or to the default framebuffer. BindSized creates the GL objects on first use
 * and again when the size changes; until it has succeeded, Read and BlitToDefault do nothing. All
 * of it, the destructor included, needs the GL context to be current.
 */
#include "engine/render/FrameBuffer.h"

#include <epoxy/gl.h>

#include <cstring>

namespace engine {

FrameBuffer::~FrameBuffer() {
    Release();
}

// Zeroing the names makes a second call harmless and marks the frame as absent for the other
// methods.
void FrameBuffer::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    framebuffer_ = color_ = depthStencil_ = 0;
}

bool FrameBuffer::BindSized(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    // The old objects go first, because the glGen calls below overwrite their names.
    Release();
    width_ = width;
    height_ = height;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // A failed attempt leaves no half-built frame behind, so the next call starts afresh.
    Release();
    width_ = height_ = 0;
    return false;
}

std::vector<std::byte> FrameBuffer::Read() const {
    if (!framebuffer_) return {};
    size_t row = static_cast<size_t>(width_) * 4;
    std::vector<std::byte> bottomUp(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows are packed without padding whatever alignment was set before, so they match the `row`
    // stride.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::byte> topDown(bottomUp.size());
    for (int y = 0; y < height_; ++y) {
        // GL returns the bottom row first. With a height of 3, output row 0 comes from source row
        // 2.
        std::memcpy(topDown.data() + row * static_cast<size_t>(y),
                    bottomUp.data() + row * static_cast<size_t>(height_ - 1 - y), row);
    }
    return topDown;
}

void FrameBuffer::BlitToDefault(int width, int height) const {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit honours the scissor test, which would otherwise cut the copy down to the last scissor
    // rectangle.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR);
    // Binds the off-screen frame for both reading and drawing again, so later draws do not land in
    // the default framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace engine
