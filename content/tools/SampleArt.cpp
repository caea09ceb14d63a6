#include "SampleArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "engine/asset/Texture2D.h"

namespace content {

namespace {

namespace fs = std::filesystem;

using Rgba = std::array<float, 4>;

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kGrass{0.30f, 0.52f, 0.22f, 1};
constexpr Rgba kDirt{0.60f, 0.47f, 0.30f, 1};
constexpr Rgba kStone{0.64f, 0.63f, 0.66f, 1};
constexpr Rgba kMortar{0.40f, 0.39f, 0.43f, 1};
constexpr Rgba kOutline{0.12f, 0.11f, 0.14f, 1};
constexpr Rgba kCrystal{0.35f, 0.85f, 1.0f, 1};
constexpr Rgba kSlime{0.80f, 0.16f, 0.20f, 1};

// A picture drawn in pixel coordinates from its bottom-left corner, as sprite rectangles count.
class Canvas {
  public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), kClear) {}

    int width() const { return width_; }
    int height() const { return height_; }
    void Set(int x, int y, const Rgba& color) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[Index(x, y)] = color;
    }
    const Rgba& At(int x, int y) const { return pixels_[Index(x, y)]; }

    void Write(const fs::path& file) const {
        std::vector<std::byte> rgba;
        rgba.reserve(pixels_.size() * 4);
        for (int y = height_ - 1; y >= 0; --y) {
            for (int x = 0; x < width_; ++x) {
                for (float channel : At(x, y))
                    rgba.push_back(
                        static_cast<std::byte>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)));
            }
        }
        std::vector<std::byte> png =
            engine::Texture2D(width_, height_, std::move(rgba)).EncodeToPNG();
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    }

  private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y * width_ + x); }

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// A fixed pseudo-random number in 0..1 for a pixel, so the pictures are the same every build.
float Hash(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth noise over cells of `cell` pixels.
float Noise(int x, int y, int cell, uint32_t salt) {
    float fx = static_cast<float>(x) / static_cast<float>(cell);
    float fy = static_cast<float>(y) / static_cast<float>(cell);
    int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
    float tx = fx - static_cast<float>(cx), ty = fy - static_cast<float>(cy);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float bottom = std::lerp(Hash(cx, cy, salt), Hash(cx + 1, cy, salt), tx);
    float top = std::lerp(Hash(cx, cy + 1, salt), Hash(cx + 1, cy + 1, salt), tx);
    return std::lerp(bottom, top, ty);
}

Rgba Shade(const Rgba& color, float by) {
    return {color[0] * by, color[1] * by, color[2] * by, color[3]};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {std::lerp(a[0], b[0], t), std::lerp(a[1], b[1], t), std::lerp(a[2], b[2], t),
            std::lerp(a[3], b[3], t)};
}

// The logo the title screen loads: a small gradient.
Canvas Logo() {
    Canvas logo(16, 8);
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x)
            logo.Set(x, logo.height() - 1 - y, {x / 16.0f, y / 8.0f, 0.5f, 1});
    }
    return logo;
}

// Where the enemies' path runs across the field: its middle row at column x.
float PathRow(int x) {
    return 84.0f +
           20.0f *
               std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(x) / 256.0f + 0.3f);
}

// The battlefield, 256 x 144: grass with a dirt path winding from left to right.
Canvas Field() {
    Canvas field(256, 144);
    for (int y = 0; y < field.height(); ++y) {
        for (int x = 0; x < field.width(); ++x) {
            float light = 0.8f + 0.3f * Noise(x, y, 12, 1) + 0.1f * Hash(x, y, 2);
            Rgba grass = Shade(kGrass, light);
            float off = std::abs(static_cast<float>(y) - PathRow(x));
            float edge = std::clamp(off - 7.0f, 0.0f, 2.0f) / 2.0f;
            Rgba dirt = Shade(kDirt, 0.85f + 0.2f * Noise(x, y, 5, 3) + 0.08f * Hash(x, y, 4));
            field.Set(x, y, off > 9.0f ? grass : Mix(dirt, Shade(grass, 0.7f), edge));
        }
    }
    return field;
}

void FillBox(Canvas& canvas, int x0, int y0, int x1, int y1, const Rgba& color) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            canvas.Set(x, y, color);
    }
}

// Stone with brick courses 8 pixels high, lit from the left.
void Bricks(Canvas& canvas, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int course = (y - y0) / 8;
            bool joint = (y - y0) % 8 == 7 || (x - x0 + (course % 2) * 6) % 12 == 11;
            float light = 1.1f - 0.4f * static_cast<float>(x - x0) / static_cast<float>(x1 - x0);
            canvas.Set(x, y,
                       joint ? kMortar : Shade(kStone, light * (0.92f + 0.1f * Hash(x, y, 5))));
        }
    }
}

// Draws an outline around every drawn pixel of the rectangle that touches a clear one.
void Outline(Canvas& canvas, int x0, int y0, int x1, int y1) {
    Canvas copy = canvas;
    auto clear = [&](int x, int y) { return copy.At(x, y)[3] == 0; };
    for (int y = y0 + 1; y < y1 - 1; ++y) {
        for (int x = x0 + 1; x < x1 - 1; ++x) {
            if (clear(x, y)) continue;
            if (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1))
                canvas.Set(x, y, kOutline);
        }
    }
}

// The tower, in the rectangle [0, 0, 64, 128] of the units atlas: a stone tower with
// battlements and a crystal on top, its base at the bottom.
void Tower(Canvas& units) {
    FillBox(units, 10, 2, 54, 12, kMortar);
    Bricks(units, 14, 12, 50, 98);
    FillBox(units, 10, 98, 54, 104, kMortar);
    for (int merlon = 0; merlon < 4; ++merlon) {
        int x0 = 10 + merlon * 12;
        Bricks(units, x0, 104, x0 + 8, 112);
    }
    FillBox(units, 27, 12, 37, 30, kOutline);  // the door
    FillBox(units, 30, 60, 34, 76, kOutline);  // a window slit
    for (int y = 108; y < 126; ++y) {
        int half = 7 - std::abs(y - 117) * 7 / 9;
        for (int x = 32 - half; x <= 32 + half; ++x)
            units.Set(x, y, Shade(kCrystal, x < 32 ? 1.0f : 0.75f));
    }
    Outline(units, 0, 0, 64, 128);
}

// The enemy, in the rectangle [72, 0, 32, 32] of the units atlas: a red slime with eyes.
void Enemy(Canvas& units) {
    for (int y = 2; y < 26; ++y) {
        for (int x = 74; x < 102; ++x) {
            float dx = (static_cast<float>(x) - 88.0f) / 13.0f,
                  dy = (static_cast<float>(y) - 10.0f) / 15.0f;
            if (dy < 0) dy *= 2.0f;
            if (dx * dx + dy * dy <= 1.0f) units.Set(x, y, Shade(kSlime, 1.1f - 0.3f * dx));
        }
    }
    for (int eye : {83, 92}) {
        FillBox(units, eye, 12, eye + 3, 17, {1, 1, 1, 1});
        FillBox(units, eye + 1, 12, eye + 3, 15, kOutline);
    }
    Outline(units, 72, 0, 104, 32);
}

// The beam's glow across a line (texture v runs across it): bright in the middle, fading out.
Canvas Beam() {
    Canvas beam(4, 16);
    for (int y = 0; y < beam.height(); ++y) {
        float across = std::abs((static_cast<float>(y) + 0.5f) / 8.0f - 1.0f);
        for (int x = 0; x < beam.width(); ++x)
            beam.Set(x, y, {1, 1, 1, std::pow(1.0f - across, 1.5f)});
    }
    return beam;
}

// A disc of radius `radius` about (cx, cy) in 1/4-pixel samples, so its edge is smooth; `shade`
// gives the colour at a point, from its offset to the centre over the radius.
template <typename Shader>
void Disc(Canvas& canvas, float cx, float cy, float radius, Shader shade) {
    for (int y = static_cast<int>(cy - radius) - 1; y <= static_cast<int>(cy + radius) + 1; ++y) {
        for (int x = static_cast<int>(cx - radius) - 1; x <= static_cast<int>(cx + radius) + 1;
             ++x) {
            int inside = 0;
            for (int s = 0; s < 16; ++s) {
                float dx = static_cast<float>(x) + (static_cast<float>(s % 4) + 0.5f) / 4 - cx;
                float dy = static_cast<float>(y) + (static_cast<float>(s / 4) + 0.5f) / 4 - cy;
                inside += dx * dx + dy * dy <= radius * radius ? 1 : 0;
            }
            if (inside == 0) continue;
            float dx = (static_cast<float>(x) + 0.5f - cx) / radius;
            float dy = (static_cast<float>(y) + 0.5f - cy) / radius;
            Rgba color = shade(dx, dy);
            color[3] *= static_cast<float>(inside) / 16;
            canvas.Set(x, y, color);
        }
    }
}

// A gold coin, 32 x 32, with a darker rim and a light from the top left.
void Coin(Canvas& canvas, int x0, int y0) {
    constexpr Rgba kGold{1.0f, 0.78f, 0.22f, 1};
    Disc(canvas, static_cast<float>(x0) + 16, static_cast<float>(y0) + 16, 15,
         [&](float dx, float dy) {
             float r = std::sqrt(dx * dx + dy * dy);
             if (r > 0.8f) return Shade(kGold, 0.7f);
             return Shade(kGold, 1.0f + 0.25f * (dy - dx) * 0.7f);
         });
}

// A pale gem, 32 x 32, that images tint: a diamond with a lit upper half.
void Gem(Canvas& canvas, int x0, int y0) {
    constexpr Rgba kPale{0.8f, 0.85f, 0.9f, 1};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            float dx = std::abs(static_cast<float>(x) + 0.5f - 16) / 14;
            float dy = (static_cast<float>(y) + 0.5f - 16) / 14;
            float reach = dy > 0 ? 1 - dy * 0.6f : 1 + dy;
            if (dx > reach || std::abs(dy) > 1) continue;
            canvas.Set(x0 + x, y0 + y, Shade(kPale, dy > 0.25f ? 1.25f : (x < 16 ? 1.0f : 0.75f)));
        }
    }
    Outline(canvas, x0, y0, x0 + 32, y0 + 32);
}

// A yellow five-pointed star, 32 x 32.
void Star(Canvas& canvas, int x0, int y0) {
    constexpr Rgba kYellow{1.0f, 0.86f, 0.2f, 1};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            float dx = static_cast<float>(x) + 0.5f - 16;
            float dy = static_cast<float>(y) + 0.5f - 15;
            float angle = std::atan2(dx, dy);
            float spoke = std::abs(std::remainder(angle, 2 * std::numbers::pi_v<float> / 5));
            float reach = std::lerp(14.5f, 6.0f, spoke / (std::numbers::pi_v<float> / 5));
            if (std::sqrt(dx * dx + dy * dy) <= reach) canvas.Set(x0 + x, y0 + y, kYellow);
        }
    }
    Outline(canvas, x0, y0, x0 + 32, y0 + 32);
}

// A white panel with rounded corners and a grey edge, 32 x 32, for nine-slice drawing with an
// 8-pixel border; images tint it.
void Panel(Canvas& canvas, int x0, int y0) {
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            float cx = std::clamp(static_cast<float>(x) + 0.5f, 6.0f, 26.0f);
            float cy = std::clamp(static_cast<float>(y) + 0.5f, 6.0f, 26.0f);
            float off =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            if (off > 6) continue;
            canvas.Set(x0 + x, y0 + y, off > 4 ? Rgba{0.7f, 0.7f, 0.75f, 1} : Rgba{1, 1, 1, 1});
        }
    }
}

// The shop's icons, 128 x 32: the coin, the gem, the star and the panel, left to right.
Canvas ShopIcons() {
    Canvas icons(128, 32);
    Coin(icons, 0, 0);
    Gem(icons, 32, 0);
    Star(icons, 64, 0);
    Panel(icons, 96, 0);
    return icons;
}

// The coin alone, which the shop's rich text loads by name.
Canvas CoinIcon() {
    Canvas coin(32, 32);
    Coin(coin, 0, 0);
    return coin;
}

}  // namespace

void SampleArt::WriteAll(const fs::path& tree) {
    Logo().Write(tree / "ui/logo.png");
    Field().Write(tree / "battle/field.png");
    Canvas units(104, 128);
    Tower(units);
    Enemy(units);
    units.Write(tree / "battle/units.png");
    Beam().Write(tree / "battle/beam.png");
    ShopIcons().Write(tree / "shop/icons.png");
    CoinIcon().Write(tree / "shop/coin.png");
}

}  // namespace content
