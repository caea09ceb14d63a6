/*
 * Exposes the image component to Lua together with the two enums its type and fillMethod
 * properties use, all in one call. Sprites cross as std::shared_ptr, while type and fillMethod
 * cross as plain ints that are turned back into enums on the way in. The remaining properties go
 * straight to engine members.
 */
#include <memory>

#include "engine/asset/Sprite.h"
#include "engine/ui/Image.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineImage(lua::State& s) {
    using engine::Image;
    using engine::Sprite;
    // pixelsPerUnit has no setter, so scripts can only read it.
    ComponentClass<Image, engine::MaskableGraphic>(
        s, "Engine.Image",
        "A sprite drawn over the rectangle: stretched, nine-sliced, tiled or filled.")
        .Property(
            "sprite", [](const Image& i) { return i.sprite(); },
            [](Image& i, std::shared_ptr<Sprite> sprite) { i.SetSprite(std::move(sprite)); },
            "The sprite drawn; nil draws the colour plainly.")
        .Property(
            "overrideSprite", [](const Image& i) { return i.overrideSprite(); },
            [](Image& i, std::shared_ptr<Sprite> sprite) {
                // Because the getter gives the sprite drawn, a non-nil read does not prove that an
                // override is set.
                i.SetOverrideSprite(std::move(sprite));
            },
            "Drawn instead of sprite while set; reads the sprite drawn.")
        .Property(
            "type", [](const Image& i) { return static_cast<int>(i.type()); },
            [](Image& i, int type) {
                // 4 is the number of Image::Type values, as in the enum below; a fifth value needs
                // this count and the enum list changed together.
                i.SetType(detail::EnumFromScript<Image::Type>(type, 4, "type"));
            },
            "An Engine.Image.Type.")
        .Property(
            "fillMethod", [](const Image& i) { return static_cast<int>(i.fillMethod()); },
            [](Image& i, int method) {
                // 5 is the number of fill methods. Set fillMethod before fillOrigin: with the
                // origin at 2, assigning a method afterwards leaves it at 0.
                i.SetFillMethod(detail::EnumFromScript<Image::FillMethod>(method, 5, "fillMethod"));
            },
            "An Engine.Image.FillMethod; setting it resets fillOrigin to 0.")
        .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin,
                  "Where the fill starts, by method (see the formats document).")
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount,
                  "How much of a Filled image shows, 0..1.")
        .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise,
                  "The direction of radial fills.")
        .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter,
                  "Whether a Sliced image draws its middle.")
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect,
                  "Whether a Simple or Filled image keeps the sprite's aspect.")
        .Property("pixelsPerUnit", &Image::pixelsPerUnit, "Sprite pixels per canvas unit.");
    // Registered in the same call as the class, so a state that has Engine.Image also has the
    // names for its type.
    lua::Enum<Image::Type>(s, "Engine.Image.Type", "How an image draws its sprite.")
        .Value("Simple", Image::Type::Simple)
        .Value("Sliced", Image::Type::Sliced)
        .Value("Tiled", Image::Type::Tiled)
        .Value("Filled", Image::Type::Filled);
    lua::Enum<Image::FillMethod>(s, "Engine.Image.FillMethod", "How a Filled image is cut.")
        .Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial90", Image::FillMethod::Radial90)
        .Value("Radial180", Image::FillMethod::Radial180)
        .Value("Radial360", Image::FillMethod::Radial360);
}

}  // namespace host
