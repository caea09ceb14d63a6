/*
 * Decodes PNG data into RGBA pixels and encodes them back through SDL2_image, and gives access by
 * pixel coordinates that start at the bottom left although rows are stored from the top. FromPng
 * checks the declared size and the chunk layout before decoding, then passes the pixels to the
 * constructor, which checks their number once more. Reads and writes of single pixels meet in
 * Offset, where y is flipped, and in Channel and Unit, which convert between floats and bytes.
 * Writing pixels leaves the revision alone, so Apply has to follow before the GPU copy is made
 * again.
 */
#include "engine/asset/Texture2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/asset/Sprite.h"
#include "engine/core/Mutex.h"

namespace engine {

namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};
// Signature, the IHDR chunk's length and type, then width and height.
constexpr size_t kPngHeaderSize = 24;

// Builds the number from the highest byte down, the order PNG stores: 00 00 01 02 gives 258.
// Nothing is bounds-checked, so the caller must know that four bytes follow `at`.
uint32_t ReadBigEndian32(std::span<const std::byte> bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | std::to_integer<uint32_t>(bytes[at + i]);
    return value;
}

// Every chunk up to IEND lies within the data. The decoder takes a chunk's length on trust and
// reads (and checksums) that much whatever the data holds, so a cut file with a large length
// would keep it busy for seconds.
void CheckChunks(std::span<const std::byte> png) {
    // Needs at least the 8 signature bytes, or the subtraction below wraps round; FromPng has seen
    // a whole header by then.
    size_t at = kPngSignature.size();
    // A chunk takes 12 bytes besides its data: length, type and CRC at 4 each. A chunk of 13 data
    // bytes thus moves `at` by 25, and the length check keeps `at` from passing the end.
    while (png.size() - at >= 12) {
        uint32_t length = ReadBigEndian32(png, at);
        if (length > INT32_MAX || length > png.size() - at - 12) {
            throw std::runtime_error("a PNG chunk runs past the end of the data");
        }
        // The length was checked first, so IEND must have room for its CRC too. Bytes after it are
        // not looked at.
        if (std::memcmp(png.data() + at + 4, "IEND", 4) == 0) return;
        at += 12 + length;
    }
    throw std::runtime_error("the PNG data ends before its IEND chunk");
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// An SDL stream that appends what is written to `into`.
SDL_RWops* GrowingWriter(std::vector<std::byte>& into) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw std::runtime_error("out of memory");
    // The stream holds a bare pointer, so the vector must outlive it.
    rw->hidden.unknown.data1 = &into;
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* target = static_cast<std::vector<std::byte>*>(self->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::byte*>(data);
        // SDL gives an element size and a count, and expects the number of elements written, not
        // bytes.
        target->insert(target->end(), bytes, bytes + size * count);
        return count;
    };
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::byte>*>(self->hidden.unknown.data1)->size());
    };
    // Seeking moves nothing and reports the end, so the output has to be written strictly in
    // order.
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::byte>*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // Frees the stream alone; the vector and its bytes stay with the caller.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

std::vector<std::byte> DecodeRgba(std::span<const std::byte> png, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 hands the stream to SDL2_image, which closes it whether or not decoding succeeds.
    Surface decoded(IMG_Load_RW(rw, 1));
    if (!decoded) throw std::runtime_error(std::string("PNG does not decode: ") + IMG_GetError());
    // A PNG may decode to a palette, grey or RGB surface; converting gives the R, G, B, A byte
    // order that the rest of the class indexes.
    Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w != width || rgba->h != height) {
        throw std::runtime_error("PNG decodes to another size than its header gives");
    }
    std::vector<std::byte> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const auto* source = static_cast<const std::byte*>(rgba->pixels);
    size_t row = static_cast<size_t>(width) * 4;
    // Copied row by row because a surface's pitch may be larger than width x 4, while the
    // texture's rows are packed without padding.
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + row * static_cast<size_t>(y),
                    source + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
    }
    return pixels;
}

// Where `at` falls on a side of `size` pixels under `mode`.
int Wrapped(int at, int size, TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat:
            // C++ remainders keep the sign of the dividend, so the size is added before the second
            // remainder: at -1 on a side of 4, -1 + 4 gives 3.
            return (at % size + size) % size;
        case TextureWrapMode::Mirror: {
            // The pattern repeats every two sides, the second one reversed. On a side of 4, at 5
            // gives m = 5 and reads pixel 2; at -1 gives m = 7 and reads pixel 0.
            int m = (at % (2 * size) + 2 * size) % (2 * size);
            return m < size ? m : 2 * size - 1 - m;
        }
        case TextureWrapMode::MirrorOnce:
            // Mirrors once about the zero edge, then holds the last pixel: on a side of 4, -1
            // reads 0, -3 reads 2 and -9 reads 3.
            return std::clamp(at < 0 ? -(at + 1) : at, 0, size - 1);
        case TextureWrapMode::Clamp:
            break;
    }
    return std::clamp(at, 0, size - 1);
}

std::byte Channel(float v) {
    return static_cast<std::byte>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

float Unit(std::byte b) {
    return std::to_integer<int>(b) / 255.0f;
}

size_t PixelBytes(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

// The vector starts zeroed, which is transparent black; for RGB24 every fourth byte, from index 3
// on, is then set to opaque.
std::vector<std::byte> BlankPixels(int width, int height, TextureFormat format) {
    std::vector<std::byte> rgba(PixelBytes(width, height));
    if (format == TextureFormat::RGB24) {
        for (size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = std::byte{255};
    }
    return rgba;
}

}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<std::byte> rgba, TextureFormat format)
    : width_(width), height_(height), format_(format), rgba_(std::move(rgba)) {
    // Comes before the pixels are made: a negative side cast to size_t would ask for an enormous
    // buffer.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        throw std::invalid_argument("a texture of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels cannot be made");
    }
    if (rgba_.empty()) rgba_ = BlankPixels(width, height, format);
    if (rgba_.size() != PixelBytes(width, height)) {
        throw std::invalid_argument("the pixels do not fit the texture's size");
    }
}

// Types are told apart by address, as in As, so this one object must stand for the type
// everywhere.
const AssetType& Texture2D::StaticType() {
    static const AssetType type{"Texture2D", "Engine.Texture2D", &Asset::StaticType()};
    return type;
}

std::shared_ptr<Asset> Texture2D::As(const AssetType& type) {
    if (&type == &Sprite::StaticType()) return sprite();
    return Asset::As(type);
}

bool Texture2D::ReadPngSize(std::span<const std::byte> png, int& width, int& height) {
    if (png.size() < kPngHeaderSize ||
        std::memcmp(png.data(), kPngSignature.data(), kPngSignature.size()) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    // Width and height follow the signature (8 bytes), the chunk length (4) and its type (4),
    // hence offsets 16 and 20. The outputs are written only when both values pass.
    uint32_t w = ReadBigEndian32(png, 16);
    uint32_t h = ReadBigEndian32(png, 20);
    // PNG limits both sides to 2^31 - 1; zero is not an image.
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::span<const std::byte> png) {
    int width = 0, height = 0;
    if (!ReadPngSize(png, width, height)) throw std::runtime_error("not a PNG image");
    // Checked before decoding: a small file can declare a huge image.
    if (width > kMaxSize || height > kMaxSize) {
        throw std::runtime_error("a PNG image of " + std::to_string(width) + " x " +
                                 std::to_string(height) +
                                 " pixels is larger than a texture can be");
    }
    CheckChunks(png);
    auto texture = std::make_shared<Texture2D>(width, height, DecodeRgba(png, width, height));
    // PNGs are drawn as sprites: repeating would mix each edge with the one opposite.
    texture->SetWrapMode(TextureWrapMode::Clamp);
    return texture;
}

std::vector<std::byte> Texture2D::EncodeToPNG() const {
    // The surface borrows the texture's pixels without copying or owning them. SDL wants a
    // non-const pointer, but the surface is only read here.
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::byte*>(rgba_.data()), width_,
                                                       height_, 32, width_ * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
    // Converting drops the alpha bytes, so the file is written with three channels. The new
    // surface is complete before reset frees the borrowed one, and a failed conversion leaves null
    // for the check below.
    if (surface && format_ == TextureFormat::RGB24)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!surface) throw std::runtime_error(std::string("EncodeToPNG: ") + SDL_GetError());
    std::vector<std::byte> png;
    SDL_RWops* out = GrowingWriter(png);
    // The 1 makes SDL2_image close the stream, on failure as well, so `out` must not be used
    // afterwards.
    if (IMG_SavePNG_RW(surface.get(), out, 1) != 0) {
        throw std::runtime_error(std::string("EncodeToPNG: ") + IMG_GetError());
    }
    return png;
}

// Row 0 is the bottom one and so the last in memory. In a texture 4 wide and 3 high, pixel (1, 0)
// is number 2 x 4 + 1 = 9 and starts at byte 36. Coordinates must already be in range.
size_t Texture2D::Offset(int x, int y) const {
    return (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
            static_cast<size_t>(x)) *
           4;
}

// Both axes follow the one wrap mode, so the result of an outside read changes with SetWrapMode.
Color Texture2D::GetPixel(int x, int y) const {
    const std::byte* p =
        rgba_.data() + Offset(Wrapped(x, width_, wrapMode_), Wrapped(y, height_, wrapMode_));
    return {Unit(p[0]), Unit(p[1]), Unit(p[2]),
            format_ == TextureFormat::RGB24 ? 1.0f : Unit(p[3])};
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors;
    colors.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            colors.push_back(GetPixel(x, y));
    }
    return colors;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // Writes ignore the wrap mode, unlike GetPixel, so a shape drawn across the border is cut off
    // there.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::byte* p = rgba_.data() + Offset(x, y);
    p[0] = Channel(color.r);
    p[1] = Channel(color.g);
    p[2] = Channel(color.b);
    p[3] = format_ == TextureFormat::RGB24 ? std::byte{255} : Channel(color.a);
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    // The count is checked before the first write, so a wrong one leaves the texture as it was.
    if (colors.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        throw std::invalid_argument("SetPixels needs " + std::to_string(width_ * height_) +
                                    " colours, got " + std::to_string(colors.size()));
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y,
                     colors[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                            static_cast<size_t>(x)]);
    }
}

// The texture must be owned by a shared_ptr, since shared_from_this is used. The lock is held from
// the lookup until the new sprite is stored, so two threads asking at once get the same one.
std::shared_ptr<Sprite> Texture2D::sprite() {
    MutexLock lock(spriteMutex_);
    if (auto existing = sprite_.lock()) return existing;
    auto made = std::make_shared<Sprite>(
        std::static_pointer_cast<Texture2D>(shared_from_this()),
        Rect(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)));
    // The name is taken over at this moment; a sprite that is found again above is not renamed.
    made->SetName(name());
    // Kept as a weak pointer, so the texture does not keep its sprite alive: once the last holder
    // lets go, the next call makes another.
    sprite_ = made;
    return made;
}

}  // namespace engine
