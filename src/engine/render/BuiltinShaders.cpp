/*
 * Builds the built-in shaders from GLSL ES 3.00 sources held as string constants, making new
 * objects on each call. The helper pairs a vertex and a fragment source with default properties, a
 * render state and a queue. The state is either the opaque default or blending without depth
 * writes, and the interface shader also changes the depth test. Property names equal the uniform
 * names in the sources, and vertex outputs match fragment inputs by name, so a rename has to be
 * made on both sides.
 */
#include "engine/render/BuiltinShaders.h"

#include <string>

#include "engine/render/Shader.h"

namespace engine {

namespace {

// World-space vertices: one view-projection matrix places them. Fragments work in high
// precision: texture coordinates of large atlases and world-space clip rectangles need it.
constexpr const char* kVertex = R"(#version 300 es
uniform mat4 _MatrixVP;
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = _MatrixVP * vec4(a_position, 1.0);
}
)";

// GLSL ES needs #version on the very first line, so the string opens with it right after the
// delimiter. The three factors multiply per channel: 0.5 * 0.5 * 1 gives 0.25.
constexpr const char* kTextureTimesColor = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
)";

// Does not read v_color, so vertex colours have no effect here even though kVertex still passes
// them on.
constexpr const char* kTextureOnly = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv);
}
)";

constexpr const char* kColorOnly = R"(#version 300 es
precision highp float;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    fragColor = _Color;
}
)";

constexpr const char* kVertexColor = R"(#version 300 es
precision highp float;
uniform vec4 _Color;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = v_color * _Color;
}
)";

// The same product as kTextureTimesColor, but the tint uniform is _TintColor, so shaders using
// this source declare that property instead of _Color.
constexpr const char* kParticles = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * v_color * _TintColor;
}
)";

// Does what kVertex does and also passes on x and y as they come in. Those are already
// world-space, so the fragment stage can compare them with the clip rectangle.
constexpr const char* kInterfaceVertex = R"(#version 300 es
uniform mat4 _MatrixVP;
in vec3 a_position;
in vec2 a_uv;
in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_world;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_world = a_position.xy;
    gl_Position = _MatrixVP * vec4(a_position, 1.0);
}
)";

// The clip rectangle is world-space (min x, min y, max x, max y); _UseClipRect above 0.5 turns
// it on.
constexpr const char* kInterface = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ClipRect;
uniform float _UseClipRect;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_world;
out vec4 fragColor;
void main() {
    if (_UseClipRect > 0.5 && (v_world.x < _ClipRect.x || v_world.y < _ClipRect.y ||
                               v_world.x >= _ClipRect.z || v_world.y >= _ClipRect.w)) {
        discard;
    }
    fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
)";

constexpr const char* kMagenta = R"(#version 300 es
precision highp float;
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0, 0.0, 1.0, 1.0);
}
)";

RenderState Opaque() {
    return RenderState{};
}

// New colour is weighted by its alpha, the colour already there by `dst`. At alpha 0.25,
// OneMinusSrcAlpha gives 0.25 new plus 0.75 old, while One keeps all of the old and so only
// brightens. Without depth writes, a see-through surface does not hide things drawn behind it
// later.
RenderState Blended(BlendMode dst) {
    RenderState state;
    state.blend = true;
    state.srcBlend = BlendMode::SrcAlpha;
    state.dstBlend = dst;
    state.zWrite = false;
    return state;
}

// The pointer is typed but empty: the property is declared with no texture assigned.
ShaderProperty Texture() {
    return {"_MainTex", std::shared_ptr<Texture2D>()};
}

ShaderProperty Tint(const char* name = "_Color", Color value = Color::white()) {
    return {name, value};
}

std::shared_ptr<Shader> Make(const char* name, const char* vertex, const char* fragment,
                             std::vector<ShaderProperty> properties, RenderState state, int queue) {
    auto shader =
        std::make_shared<Shader>(name, vertex, fragment, std::move(properties), state, queue);
    shader->SetName(name);
    return shader;
}

}  // namespace

std::vector<std::shared_ptr<Shader>> BuiltinShaders::Make() {
    const int transparent = Shader::kDefaultTransparentQueue;
    const int geometry = Shader::kGeometryQueue;
    RenderState interface = Blended(BlendMode::OneMinusSrcAlpha);
    // Depth already in the buffer cannot hide the interface.
    interface.zTest = CompareFunction::Always;
    // The qualified name reaches the helper above; plain Make would find this member function,
    // which takes no arguments.
    return {
        engine::Make("Sprites/Default", kVertex, kTextureTimesColor, {Texture(), Tint()},
                     Blended(BlendMode::OneMinusSrcAlpha), transparent),
        engine::Make("Unlit/Texture", kVertex, kTextureOnly, {Texture()}, Opaque(), geometry),
        engine::Make("Unlit/Color", kVertex, kColorOnly, {Tint()}, Opaque(), geometry),
        engine::Make("Particles/Alpha Blended", kVertex, kParticles,
                     {Texture(), Tint("_TintColor")}, Blended(BlendMode::OneMinusSrcAlpha),
                     transparent),
        engine::Make("Particles/Additive", kVertex, kParticles, {Texture(), Tint("_TintColor")},
                     Blended(BlendMode::One), transparent),
        engine::Make("Lines/Default", kVertex, kVertexColor, {Tint()},
                     Blended(BlendMode::OneMinusSrcAlpha), transparent),
        engine::Make("UI/Default", kInterfaceVertex, kInterface,
                     {Texture(),
                      Tint(),
                      {"_ClipRect", Vector4(-1e30f, -1e30f, 1e30f, 1e30f)},
                      {"_UseClipRect", 0.0f}},
                     interface, transparent),
        // A material whose shader is missing takes this queue: drawn among the transparent parts
        // by its renderer's sorting, it shows where its object is rather than under the sprites.
        engine::Make("Hidden/InternalErrorShader", kVertex, kMagenta, {}, Opaque(), transparent),
    };
}

}  // namespace engine
