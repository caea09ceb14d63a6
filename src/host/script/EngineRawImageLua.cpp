#include <memory>

#include "engine/asset/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineRawImage(lua::State& s) {
    using engine::RawImage;
    using engine::Texture2D;
    ComponentClass<RawImage, engine::MaskableGraphic>(s, "Engine.RawImage",
                                                      "A texture drawn over the rectangle.")
        .Property(
            "texture", [](const RawImage& r) { return r.texture(); },
            [](RawImage& r, std::shared_ptr<Texture2D> texture) {
                r.SetTexture(std::move(texture));
            },
            "The texture drawn; nil is white.")
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect,
                  "The part of the texture shown, in texture coordinates.");
}

}  // namespace host
