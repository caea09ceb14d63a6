#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/asset/Texture2D.h"

namespace engine {

// The GL copies of textures, per context: a texture is uploaded the first time something draws
// with it and again when its revision moves (Apply); its sampling follows its filter and wrap
// modes whenever they change; a copy goes once its texture is gone.
class GpuTextures {
  public:
    // With the context current.
    GpuTextures();
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // The GL name for `texture`; the white texture for none or one without pixels.
    unsigned Get(const std::shared_ptr<Texture2D>& texture);
    unsigned white() const { return white_; }
    // Deletes the copies of textures nobody holds any more.
    void DropUnused();

  private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        unsigned name = 0;
        uint64_t revision = 0;
        FilterMode filter = FilterMode::Bilinear;
        TextureWrapMode wrap = TextureWrapMode::Repeat;
    };

    static void Upload(const Texture2D& texture, Entry& entry);
    static void Sample(const Texture2D& texture, Entry& entry);

    std::unordered_map<const Texture2D*, Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace engine
