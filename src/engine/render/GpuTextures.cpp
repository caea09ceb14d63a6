/*
 * Keeps one GL texture per engine texture, made on demand. Get looks the texture up by address and
 * returns a GL name, going through Upload when the pixels are new or changed and through Sample
 * alone when just the filter or wrap mode differs. Upload and Sample record in the entry what GL
 * now holds, which is what the next Get compares against. DropUnused and the destructor delete GL
 * names, so they need the context current as much as Get does.
 */
#include "engine/render/GpuTextures.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

GLint MinFilter(FilterMode mode) {
    switch (mode) {
        case FilterMode::Point:
            return GL_NEAREST;
        case FilterMode::Bilinear:
            return GL_LINEAR;
        case FilterMode::Trilinear:
            return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

GLint Wrap(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat:
            return GL_REPEAT;
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        // ES 3.0 has no mirror-once; mirroring every repeat is the nearest it has.
        case TextureWrapMode::Mirror:
        case TextureWrapMode::MirrorOnce:
            return GL_MIRRORED_REPEAT;
    }
    return GL_CLAMP_TO_EDGE;
}

}  // namespace

GpuTextures::GpuTextures() {
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // A single level has no mipmaps, and GL's default minifying filter needs them: without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextures::~GpuTextures() {
    for (auto& [key, entry] : entries_)
        glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &white_);
}

unsigned GpuTextures::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->pixels().empty()) return white_;
    // A texture seen for the first time gets a blank entry here, whose name 0 sends it to Upload.
    Entry& entry = entries_[texture.get()];
    // A dead texture's address can come back for a new one: the weak pointer tells them apart.
    if (entry.name == 0 || entry.texture.lock() != texture ||
        entry.revision != texture->revision()) {
        Upload(*texture, entry);
        entry.texture = texture;
    } else if (entry.filter != texture->filterMode() || entry.wrap != texture->wrapMode()) {
        // glTexParameteri acts on the bound texture, so the bind must come before Sample; Upload
        // has already bound its own.
        glBindTexture(GL_TEXTURE_2D, entry.name);
        Sample(*texture, entry);
    }
    return entry.name;
}

void GpuTextures::Upload(const Texture2D& texture, Entry& entry) {
    // A changed texture, or a new one at a dead one's address, reuses the GL name and replaces its
    // contents.
    if (entry.name == 0) glGenTextures(1, &entry.name);
    entry.revision = texture.revision();
    glBindTexture(GL_TEXTURE_2D, entry.name);
    // Pixels come rows from the top; GL's first row is the bottom one, where v is 0.
    int w = texture.width(), h = texture.height();
    size_t row = static_cast<size_t>(w) * 4;
    std::vector<std::byte> flipped(texture.pixels().size());
    for (int y = 0; y < h; ++y) {
        // With h = 4, source row 0 lands in row 3 and source row 3 in row 0.
        std::memcpy(flipped.data() + row * static_cast<size_t>(h - 1 - y),
                    texture.pixels().data() + row * static_cast<size_t>(y), row);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // Mipmaps always, so that a later switch to trilinear needs no upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    Sample(texture, entry);
}

void GpuTextures::Sample(const Texture2D& texture, Entry& entry) {
    entry.filter = texture.filterMode();
    entry.wrap = texture.wrapMode();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(texture.filterMode()));
    // Magnifying has no mipmap modes in GL, so trilinear becomes plain linear here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(texture.wrapMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(texture.wrapMode()));
}

void GpuTextures::DropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            // erase returns the next entry, so the loop steps forward itself only when it keeps
            // one.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
