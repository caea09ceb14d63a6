/*
 * Lets Lua create textures, read and change their pixels, set how they are sampled and encode them
 * as PNG. Pixel writes come in two stages: SetPixel and SetPixels change the image, and the result
 * is drawn only after Apply. A script making many changes can therefore write them all and call
 * Apply once at the end.
 */
#include <vector>

#include "engine/asset/Texture2D.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"
#include "lua/ClassBuilder.h"

namespace host {

// Modes cross as integers: filterMode 0 Point, 1 Bilinear, 2 Trilinear; wrapMode 0 Repeat,
// 1 Clamp, 2 Mirror, 3 MirrorOnce; format 3 RGB24, 4 RGBA32.
void RegisterEngineTexture2D(lua::State& s) {
    using engine::Color;
    using engine::Texture2D;
    // Pixel lists run along each row from the bottom up. In a texture 4 pixels wide, the pixel at
    // x 1, y 2 comes after 2 * 4 + 1 = 9 others and so is the tenth entry. The format has no
    // setter, so it cannot be changed from here.
    lua::Class<Texture2D>(s, "Engine.Texture2D",
                          "An image; pixels count from its bottom-left corner.")
        .Base<engine::Asset>()
        .Constructor<int, int>({"A texture of transparent black pixels.", {"width", "height"}})
        .Property("width", &Texture2D::width, "Width in pixels.")
        .Property("height", &Texture2D::height, "Height in pixels.")
        .Property(
            "format", [](const Texture2D& t) { return static_cast<int>(t.format()); },
            "3 RGB24 (no alpha) or 4 RGBA32.")
        .Property(
            "filterMode", [](const Texture2D& t) { return static_cast<int>(t.filterMode()); },
            [](Texture2D& t, int mode) {
                // Counts the three filters, 0 to 2.
                t.SetFilterMode(detail::EnumFromScript<engine::FilterMode>(mode, 3, "filterMode"));
            },
            "Sampling between pixels: 0 Point, 1 Bilinear, 2 Trilinear.")
        .Property(
            "wrapMode", [](const Texture2D& t) { return static_cast<int>(t.wrapMode()); },
            [](Texture2D& t, int mode) {
                // There is one more wrap mode than there are filters, hence 4 here. The mode also
                // governs GetPixel outside the image, whereas SetPixel ignores such coordinates.
                t.SetWrapMode(detail::EnumFromScript<engine::TextureWrapMode>(mode, 4, "wrapMode"));
            },
            "Sampling outside the image: 0 Repeat, 1 Clamp, 2 Mirror, 3 MirrorOnce.")
        .Method("GetPixel", &Texture2D::GetPixel,
                {"A pixel's colour; outside the image the wrap mode applies.", {"x", "y"}})
        .Method("GetPixels", &Texture2D::GetPixels,
                "Every pixel's colour, rows from the bottom, each from the left.")
        .Method(
            "SetPixel", &Texture2D::SetPixel,
            {"Sets a pixel (outside the image: nothing); drawn after Apply.", {"x", "y", "color"}})
        .Method(
            "SetPixels",
            [](Texture2D& t, const std::vector<Color>& colors) { t.SetPixels(colors); },
            {"Sets every pixel, in the order GetPixels gives them; drawn after Apply.", {"colors"}})
        .Method("Apply", &Texture2D::Apply, "Hands the changed pixels to the GPU.")
        .Method("EncodeToPNG", &Texture2D::EncodeToPNG, "The image as PNG file bytes.");
}

}  // namespace host
