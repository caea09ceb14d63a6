#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Shader;

// A linked program and what it reads: its uniforms by name, with the texture unit of each
// sampler.
struct GpuProgram {
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;
        int unit = -1;  // samplers only
    };

    unsigned name = 0;
    int matrixVP = -1;
    std::vector<Uniform> uniforms;
};

// The GL programs of shaders, per context, compiled the first time something draws with them.
// A shader that does not compile or link is logged once, with its name and the compiler's
// text, and draws with the error shader from then on.
class GpuPrograms {
  public:
    // Vertex attributes every shader reads by these names.
    static constexpr unsigned kPosition = 0, kUv = 1, kColor = 2;

    GpuPrograms() = default;
    ~GpuPrograms();
    GpuPrograms(const GpuPrograms&) = delete;
    GpuPrograms& operator=(const GpuPrograms&) = delete;

    // The program for `shader`; none when it did not compile (draw with the error shader).
    const GpuProgram* Get(const std::shared_ptr<Shader>& shader);
    void DropUnused();

  private:
    struct Entry {
        std::weak_ptr<Shader> shader;
        GpuProgram program;
        bool failed = false;
    };

    static bool Build(const Shader& shader, GpuProgram& program);

    std::unordered_map<const Shader*, Entry> entries_;
};

}  // namespace engine
