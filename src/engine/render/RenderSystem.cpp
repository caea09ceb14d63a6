/*
 * Draws each frame into an off-screen target from the engine's render hook. Render clears the
 * target, runs every camera in turn and finishes with the overlays on top. Cameras and overlays
 * share one path: renderers or drawers fill list_, DrawCollected has the batcher turn it into
 * indices and uploads both buffers, and Submit issues one draw call per batch. Because list_ and
 * the GL buffers are reused, one pass must be drawn before the next is collected. The GL context
 * has to be current from construction to destruction.
 */
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "engine/render/ViewVolume.h"

namespace engine {

namespace {

// Set at the end of the constructor and cleared by the destructor, which keeps it to one system at
// a time.
RenderSystem* current = nullptr;

// Widens a float, vector or colour to four components and uploads as many as the uniform takes. A
// float fills x only, so 0.5 sent to a vec4 arrives as (0.5, 0, 0, 0). A matrix uniform accepts
// only a matrix; with any other value it keeps what it had.
void SetUniform(const GpuProgram::Uniform& uniform, const ShaderValue& value) {
    const auto* f = std::get_if<float>(&value);
    const auto* v = std::get_if<Vector4>(&value);
    const auto* c = std::get_if<Color>(&value);
    Vector4 four = v ? *v : c ? Vector4(c->r, c->g, c->b, c->a) : Vector4(f ? *f : 0, 0, 0, 0);
    switch (uniform.type) {
        case GL_FLOAT:
            glUniform1f(uniform.location, four.x);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(uniform.location, four.x, four.y);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(uniform.location, four.x, four.y, four.z);
            break;
        case GL_FLOAT_VEC4:
            glUniform4f(uniform.location, four.x, four.y, four.z, four.w);
            break;
        case GL_FLOAT_MAT4:
            if (const auto* m = std::get_if<Matrix4x4>(&value)) {
                glUniformMatrix4fv(uniform.location, 1, GL_FALSE, m->m);
            }
            break;
        default:
            break;
    }
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    if (current) throw std::logic_error("a RenderSystem is already running");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, so DrawCollected can fill the index buffer without
    // binding it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(GpuPrograms::kPosition);
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so the
    // vertex buffer must be bound first.
    glVertexAttribPointer(GpuPrograms::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(GpuPrograms::kUv);
    glVertexAttribPointer(GpuPrograms::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(GpuPrograms::kColor);
    // Reads four bytes starting at r, so r, g, b and a must stay adjacent and in that order in
    // Vertex. GL_TRUE maps 0..255 to 0..1 for the shader.
    glVertexAttribPointer(GpuPrograms::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    hook_ = engine_.RenderHooks().Add(kHookOrder, [this] { Render(); });
    ScreenCapture::SetFrameReader(
        [this](int& width, int& height) { return ReadFrame(width, height); });
    // Set last, so a constructor that throws earlier leaves no pointer to a dead system.
    current = this;
}

RenderSystem::~RenderSystem() {
    // The reader and the hook both capture `this`, so they are detached before anything they use
    // is destroyed.
    ScreenCapture::SetFrameReader({});
    engine_.RenderHooks().Remove(hook_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    current = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return current;
}

// Rendering is on unless the setting is exactly one of these three words; a missing setting counts
// as on.
bool RenderSystem::Enabled() {
    std::string value = Settings::Get("render.enabled", "true");
    return value != "false" && value != "0" && value != "off";
}

void RenderSystem::Render() {
    stats_ = {};
    textures_.DropUnused();
    programs_.DropUnused();
    // Collect sets the flag again for renderers that add something to a camera's list, so after a
    // failed frame none is marked visible.
    for (Renderer* renderer : Renderer::Active())
        renderer->SetVisible(false);
    if (!frame_.BindSized(Screen::width(), Screen::height())) {
        // Logs only the first of a run of failed frames; the next frame that succeeds arms the
        // message again.
        if (std::exchange(frameFailed_, true)) return;
        Log::Error("RenderSystem: no off-screen frame of {0} x {1} pixels; nothing is drawn",
                   Screen::width(), Screen::height());
        return;
    }
    frameFailed_ = false;
    glBindVertexArray(vertexArray_);
    // A frame that no camera covers is black, not what was there before.
    state_.ResetForClear();
    // glClear obeys the scissor box, and the last camera of the previous frame may have left one
    // enabled.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const Camera* camera : Camera::allCameras())
        RenderCamera(*camera);
    RenderOverlays();
}

void RenderSystem::RenderOverlays() {
    if (OverlayDrawer::Active().empty()) return;
    list_.Clear();
    // A drawer may leave the list while collecting (a failure that disables it): walk a copy.
    std::vector<OverlayDrawer*> drawers(OverlayDrawer::Active().begin(),
                                        OverlayDrawer::Active().end());
    for (OverlayDrawer* drawer : drawers)
        RunGuarded("OverlayDrawer.CollectOverlay", nullptr, [&] { drawer->CollectOverlay(list_); });
    if (list_.items().empty()) return;
    int width = Screen::width();
    int height = Screen::height();
    // The last camera may have narrowed the viewport and scissor to its own rectangle; overlays
    // cover the whole screen.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // Masks in the overlay start from a clean stencil whatever the cameras left in it.
    state_.ResetForClear();
    glClear(GL_STENCIL_BUFFER_BIT);
    // Screen pixels to clip space; z spans a generous range so nothing is clipped by it.
    Matrix4x4 pixels;
    // With a width of 1920, pixel 0 lands at -1, 960 at 0 and 1920 at 1. Height works the same
    // way, with y = 0 at the bottom.
    pixels(0, 0) = 2.0f / static_cast<float>(width);
    pixels(1, 1) = 2.0f / static_cast<float>(height);
    pixels(2, 2) = -1.0f / 100000.0f;
    pixels(0, 3) = -1.0f;
    pixels(1, 3) = -1.0f;
    pixels(3, 3) = 1.0f;
    DrawCollected(Matrix4x4::identity(), pixels);
}

void RenderSystem::RenderCamera(const Camera& camera) {
    Rect pixels = camera.pixelRect();
    auto x = static_cast<GLint>(std::lround(pixels.x));
    auto y = static_cast<GLint>(std::lround(pixels.y));
    // Rounds both edges and subtracts, rather than rounding the width, so neighbouring cameras
    // meet without gap or overlap. Two halves of a 201 pixel screen become 0..101 and 101..201.
    auto w = static_cast<GLsizei>(std::lround(pixels.x + pixels.width)) - x;
    auto h = static_cast<GLsizei>(std::lround(pixels.y + pixels.height)) - y;
    if (w <= 0 || h <= 0) return;
    ++stats_.cameras;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // The viewport does not limit glClear; without the scissor a camera would wipe its neighbours'
    // pictures.
    glEnable(GL_SCISSOR_TEST);
    GLbitfield clear = 0;
    // Skybox clears to the background colour just as SolidColor does. Depth keeps the colours
    // already drawn, and Nothing leaves `clear` at 0 and keeps everything.
    if (camera.clearFlags == CameraClearFlags::SolidColor ||
        camera.clearFlags == CameraClearFlags::Skybox) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (clear) {
        state_.ResetForClear();
        glClear(clear);
    }
    Collect(camera);
    Draw(camera);
}

void RenderSystem::Collect(const Camera& camera) {
    list_.Clear();
    ViewVolume view(camera.viewProjectionMatrix());
    for (Renderer* renderer : Renderer::Active()) {
        if (!camera.Sees(renderer->gameObject()->layer())) continue;
        size_t before = list_.items().size();
        // One renderer that fails is logged and drawn no further; the others still draw.
        RunGuarded("Renderer.Collect", renderer,
                   [&] { renderer->CollectInView(list_, camera, view); });
        // Only a renderer that added an item counts as visible. One seen by two cameras is counted
        // twice in the statistics.
        if (list_.items().size() == before) continue;
        renderer->SetVisible(true);
        ++stats_.renderers;
    }
}

void RenderSystem::Draw(const Camera& camera) {
    if (list_.items().empty()) return;
    DrawCollected(camera.worldToCameraMatrix(), camera.viewProjectionMatrix());
}

void RenderSystem::DrawCollected(const Matrix4x4& worldToCamera, const Matrix4x4& viewProjection) {
    // Must run before the indices and batches are read, as it rebuilds both from the list.
    batcher_.Build(list_, worldToCamera);
    auto vertices = list_.vertices();
    const auto& indices = batcher_.indices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    // Goes to the index buffer recorded in vertexArray_, which Render has bound by now.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    stats_.vertices += static_cast<int>(vertices.size());
    for (const auto& batch : batcher_.batches())
        Submit(batch, viewProjection);
}

void RenderSystem::Submit(const DrawBatch& batch, const Matrix4x4& viewProjection) {
    const Material& material = *batch.material;
    const GpuProgram* program = programs_.Get(material.shader());
    if (program) {
        state_.Apply(material.renderState());
    } else {
        // A shader without a usable program is drawn with the error shader, under that shader's
        // own render state. If that has no program either, the batch is skipped and not counted.
        program = programs_.Get(Shader::ErrorShader());
        state_.Apply(Shader::ErrorShader()->renderState());
    }
    if (!program) return;
    glUseProgram(program->name);
    // A negative location means the program does not use the matrix.
    if (program->matrixVP >= 0) {
        glUniformMatrix4fv(program->matrixVP, 1, GL_FALSE, viewProjection.m);
    }
    SetUniforms(*program, batch);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t)));
    ++stats_.drawCalls;
}

// A uniform reads the material's own value, else the global one, else the shader's default.
void RenderSystem::SetUniforms(const GpuProgram& program, const DrawBatch& batch) {
    const Material& material = *batch.material;
    const Shader& shader = *material.shader();
    for (const auto& uniform : program.uniforms) {
        const ShaderValue* value = material.FindValue(uniform.name);
        if (!value) value = Shader::FindGlobal(uniform.name);
        if (!value) {
            const ShaderProperty* property = shader.FindProperty(uniform.name);
            value = property ? &property->fallback : nullptr;
        }
        // A negative unit marks a uniform that is not a texture. If no value was found, nothing is
        // uploaded for it.
        if (uniform.unit < 0) {
            if (value) SetUniform(uniform, *value);
            continue;
        }
        const std::shared_ptr<Texture2D>* texture =
            value ? std::get_if<std::shared_ptr<Texture2D>>(value) : nullptr;
        // The batch's own texture, when it has one, overrides the material's, but only for this
        // uniform name.
        if (batch.texture && uniform.name == "_MainTex") texture = batch.texture;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.unit));
        // A missing value, or one that is not a texture, falls back to white, so the sampler never
        // reads a texture left on the unit by an earlier batch.
        glBindTexture(GL_TEXTURE_2D, texture ? textures_.Get(*texture) : textures_.white());
    }
}

// Serves ScreenCapture through the reader set in the constructor; the size reported is that of the
// off-screen frame, not of the screen.
std::vector<std::byte> RenderSystem::ReadFrame(int& width, int& height) const {
    width = frame_.width();
    height = frame_.height();
    return frame_.Read();
}

}  // namespace engine
