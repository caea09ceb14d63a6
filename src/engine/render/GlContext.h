#pragma once

#include <memory>
#include <string>

namespace engine {

// An OpenGL ES 3 context without a window: EGL on Mesa's surfaceless platform, drawn into an
// off-screen framebuffer. Current on the thread that made it for as long as it lives.
class GlContext {
  public:
    // None when no context can be made; `why` then says what failed.
    static std::unique_ptr<GlContext> CreateHeadless(std::string& why);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // The renderer and version strings, for the log.
    static std::string Describe();

  private:
    GlContext(void* display, void* context) : display_(display), context_(context) {}

    void* display_;
    void* context_;
};

}  // namespace engine
