#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/DrawBatcher.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuPrograms.h"
#include "engine/render/GpuTextures.h"

namespace engine {

class Camera;
class Engine;
struct GpuProgram;

// What the last rendered frame took.
struct RenderStats {
    int cameras = 0;
    int renderers = 0;  // collected, summed over cameras
    int drawCalls = 0;
    int vertices = 0;
};

// The engine's render phase, on the GL ES 3 context current when it was made: for every camera
// by depth, the viewport of its pixel rectangle cleared as its clear flags say, the parts of the
// renderers on the layers it sees and in its view collected, sorted, batched and drawn into the
// off-screen frame, then the overlay drawers in screen pixels. A window copies that frame to its
// surface; ScreenCapture reads it back through ReadFrame while the render system lives.
class RenderSystem {
  public:
    // Before the window presents (1000), after layout and mesh rebuilds.
    static constexpr int kHookOrder = 900;

    explicit RenderSystem(Engine& engine);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The one that is running, or none.
    static RenderSystem* Current();
    // The setting "render.enabled" (default true): false, 0 or off turn rendering off.
    static bool Enabled();

    // Draws a frame of Screen's size. The render phase calls it.
    void Render();
    const RenderStats& stats() const { return stats_; }
    const FrameBuffer& frame() const { return frame_; }
    // The last rendered frame as RGBA8, rows from the top.
    std::vector<std::byte> ReadFrame(int& width, int& height) const;

  private:
    void RenderCamera(const Camera& camera);
    void Collect(const Camera& camera);
    void Draw(const Camera& camera);
    // After the cameras: every OverlayDrawer's parts in screen pixels.
    void RenderOverlays();
    // Sorts, batches and draws what list_ holds.
    void DrawCollected(const Matrix4x4& worldToCamera, const Matrix4x4& viewProjection);
    void Submit(const DrawBatch& batch, const Matrix4x4& viewProjection);
    void SetUniforms(const GpuProgram& program, const DrawBatch& batch);

    Engine& engine_;
    int hook_ = 0;
    FrameBuffer frame_;
    GpuTextures textures_;
    GpuPrograms programs_;
    GlState state_;
    DrawList list_;
    DrawBatcher batcher_;
    RenderStats stats_;
    bool frameFailed_ = false;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
};

}  // namespace engine
