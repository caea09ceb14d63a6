// 10,000 sprites of one atlas in one frame: the render phase (collect, sort, batch, upload, draw)
// over sprite renderers on scene objects against a hand-written loop that fills one vertex buffer
// with the same quads and draws them with one call. Both wait for the GL to finish, so both hold
// the same rasterising; the figure is the CPU time of the thread that renders, as the driver
// rasterises on threads of its own.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "BenchScene.h"
#include "engine/render/Shader.h"
#include "util/BaselineReporter.h"

namespace {

// Both benchmarks take their sprites from the same fixed-seed placements and atlas. The engine one
// runs a whole frame first, checks what was drawn, and then times the render call alone. The
// hand-written one keeps the stage for its context and camera but makes its own framebuffer,
// texture, program and buffers. Its timed loop binds nothing, so it relies on everything bound
// during the setup staying bound.
constexpr int kSprites = 10000;

void BM_RenderPhase(benchmark::State& state) {
    bench_render::Stage stage;
    auto sprites = bench_render::AtlasSprites(bench_render::Atlas());
    bench_render::PlaceSprites(bench_render::Placements(kSprites), sprites);
    stage.engine.RunFrame();
    const engine::RenderStats& drawn = stage.render->stats();
    // A sprite left out would make the engine look faster than it is, so the run counts only with
    // 10,000 renderers and 40,000 vertices.
    if (drawn.renderers != kSprites || drawn.vertices != kSprites * 4) {
        state.SkipWithError("not every sprite was drawn");
        return;
    }
    for (auto _ : state) {
        stage.render->Render();
        glFinish();
    }
    state.counters["draw_calls"] = stage.render->stats().drawCalls;
}
BENCHMARK(BM_RenderPhase)->Unit(benchmark::kMillisecond);

GLuint Program() {
    auto shader = engine::Shader::Find("Sprites/Default");
    auto stage = [](GLenum kind, const std::string& source) {
        GLuint s = glCreateShader(kind);
        const char* text = source.c_str();
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint program = glCreateProgram();
    glAttachShader(program, stage(GL_VERTEX_SHADER, shader->vertexSource()));
    glAttachShader(program, stage(GL_FRAGMENT_SHADER, shader->fragmentSource()));
    // Attribute locations take effect at link time, so they are bound before glLinkProgram. The
    // numbers 0, 1 and 2 must match the vertex attribute pointers set in BM_HandWrittenLoop.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_uv");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    return program;
}

void BM_HandWrittenLoop(benchmark::State& state) {
    bench_render::Stage stage;
    // Only the render system goes; the stage still owns the context that the GL calls below need.
    stage.render.reset();
    auto quads = bench_render::Quads(bench_render::Placements(kSprites),
                                     bench_render::AtlasSprites(bench_render::Atlas()));
    GLuint framebuffer, color, texture, vao, vbo, ibo;
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1280, 720);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glViewport(0, 0, 1280, 720);
    auto atlas = bench_render::Atlas();
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas->pixels().data());
    // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this line
    // the texture would be incomplete and would not sample as the atlas.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    GLuint program = Program();
    glUseProgram(program);
    auto* camera = engine::Camera::main();
    // Uniforms go to the program in use, hence glUseProgram first. The program keeps them, so
    // setting them once is enough while the camera stands still.
    glUniformMatrix4fv(glGetUniformLocation(program, "_MatrixVP"), 1, GL_FALSE,
                       camera->viewProjectionMatrix().m);
    glUniform4f(glGetUniformLocation(program, "_Color"), 1, 1, 1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The index buffer binding is recorded in the vertex array object, so that object has to be
    // bound before this.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    std::vector<uint32_t> indices;
    for (uint32_t q = 0; q < kSprites * 4; q += 4) {
        // Two triangles share the diagonal from corner 0 to corner 2. The second quad, q = 4,
        // gives 4, 5, 6, 4, 6, 7; all the quads together give 60,000 indices.
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(q + corner);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(engine::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // Offsets follow the layout of engine::Vertex: three position floats take 12 bytes, two uv
    // floats end at 20, and the four colour bytes start there. A change to that struct must be
    // carried over here.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(20));
    std::vector<engine::Vertex> vertices;
    for (auto _ : state) {
        // Clearing keeps the capacity, so after the first pass the copy is timed without
        // allocation.
        vertices.clear();
        for (const auto& q : quads)
            vertices.insert(vertices.end(), q.begin(), q.end());
        glClear(GL_COLOR_BUFFER_BIT);
        // This replaces the buffer's whole store on each pass; the attribute pointers stay valid
        // because they refer to the buffer object, not to its memory.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices.size() * sizeof(engine::Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        glFinish();
    }
    state.counters["draw_calls"] = 1;
}
BENCHMARK(BM_HandWrittenLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBaseline(argc, argv, "BM_RenderPhase", "BM_HandWrittenLoop",
                              BaselineClock::Cpu);
}
