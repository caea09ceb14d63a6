/*
 * Compiles shaders into linked GL programs and caches them by the shader's address. Get returns
 * the cached program or has Build compile both stages, link them and list the uniforms; a failure
 * is cached too and comes back as null. The entries do not keep their shaders alive, so DropUnused
 * can find the programs whose shader is gone and delete them. Every path that creates or deletes a
 * program needs a current GL context, the destructor included.
 */
#include "engine/render/GpuPrograms.h"

#include <epoxy/gl.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // At least one character, so the buffer is never empty even when GL reports a log length of 0.
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    // Cuts trailing line ends and the terminator GL writes. The explicit 3 is needed because the
    // set itself contains a null character. If nothing else is in the text, npos + 1 wraps to 0
    // and the result is empty.
    text.resize(text.find_last_not_of(std::string("\n\r\0", 3)) + 1);
    return text;
}

// The compiled stage, or none with `error` set.
std::optional<GLuint> Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ": " +
            InfoLog(shader, false);
    glDeleteShader(shader);
    return std::nullopt;
}

void ReadUniforms(GpuProgram& program) {
    GLint count = 0;
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    // glUniform1i writes to the program in use, so this one must be bound before the samplers are
    // set below. It stays bound afterwards.
    glUseProgram(program.name);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.name, static_cast<GLuint>(i), sizeof name, &length, &size, &type,
                           name);
        GpuProgram::Uniform uniform{std::string(name, static_cast<size_t>(length)),
                                    glGetUniformLocation(program.name, name), type, -1};
        // The view-projection matrix gets its own field and stays out of the general uniform list.
        if (uniform.name == "_MatrixVP") {
            program.matrixVP = uniform.location;
            continue;
        }
        // Samplers take texture units in the order GL lists them: two samplers get units 0 and 1,
        // and other uniforms keep -1. A program remembers its sampler values, so setting them once
        // here is enough.
        if (type == GL_SAMPLER_2D) {
            uniform.unit = unit++;
            glUniform1i(uniform.location, uniform.unit);
        }
        program.uniforms.push_back(std::move(uniform));
    }
}

}  // namespace

GpuPrograms::~GpuPrograms() {
    for (auto& [key, entry] : entries_) {
        if (entry.program.name) glDeleteProgram(entry.program.name);
    }
}

const GpuProgram* GpuPrograms::Get(const std::shared_ptr<Shader>& shader) {
    auto found = entries_.find(shader.get());
    // An address alone does not prove a match, since a new shader can be allocated where a dead
    // one was. Locking the stored reference tells them apart: for a dead shader it gives null.
    if (found != entries_.end() && found->second.shader.lock() == shader) {
        // A known failure returns at once, so a broken shader is compiled and logged once, not at
        // every request.
        return found->second.failed ? nullptr : &found->second.program;
    }
    Entry& entry = entries_[shader.get()];
    // A program found here belonged to an earlier shader at the same address; its name would be
    // lost when the entry is overwritten.
    if (entry.program.name) glDeleteProgram(entry.program.name);
    entry = Entry{shader, {}, false};
    entry.failed = !Build(*shader, entry.program);
    return entry.failed ? nullptr : &entry.program;
}

bool GpuPrograms::Build(const Shader& shader, GpuProgram& program) {
    std::string error;
    auto vertex = Compile(GL_VERTEX_SHADER, shader.vertexSource(), error);
    // The fragment stage is skipped once the vertex stage has failed, so `error` keeps the first
    // message.
    auto fragment =
        vertex ? Compile(GL_FRAGMENT_SHADER, shader.fragmentSource(), error) : std::nullopt;
    if (vertex && fragment) {
        program.name = glCreateProgram();
        glAttachShader(program.name, *vertex);
        glAttachShader(program.name, *fragment);
        // Attribute locations take effect at link time, so they are bound before glLinkProgram.
        // Fixed numbers let one vertex layout serve every program.
        glBindAttribLocation(program.name, kPosition, "a_position");
        glBindAttribLocation(program.name, kUv, "a_uv");
        glBindAttribLocation(program.name, kColor, "a_color");
        glLinkProgram(program.name);
        GLint ok = GL_FALSE;
        glGetProgramiv(program.name, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            error = "link: " + InfoLog(program.name, true);
            glDeleteProgram(program.name);
            program.name = 0;
        }
    }
    // The stages are no longer needed once linking is over. GL keeps one that is still attached
    // until its program is deleted, so this is right after success and failure alike.
    if (vertex) glDeleteShader(*vertex);
    if (fragment) glDeleteShader(*fragment);
    // Reached with name 0 when either stage or the link failed, as `program` comes in empty from
    // Get.
    if (program.name == 0) {
        Log::Error("shader {0} does not compile; it draws with the error shader: {1}",
                   shader.shaderName(), error);
        return false;
    }
    ReadUniforms(program);
    return true;
}

void GpuPrograms::DropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.shader.expired()) {
            if (it->second.program.name) glDeleteProgram(it->second.program.name);
            // erase returns the entry after the removed one, so the loop advances itself only when
            // it keeps an entry.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
