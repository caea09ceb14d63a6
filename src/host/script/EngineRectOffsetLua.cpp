#include <fmt/format.h>

#include "engine/ui/RectOffset.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineRectOffset(lua::State& s) {
    using engine::RectOffset;
    lua::ValueClass<RectOffset>(s, "Engine.RectOffset", "Margins inside a rectangle.")
        .Constructor<>("All zero.")
        .Constructor<int, int, int, int>(
            {"From its four margins.", {"left", "right", "top", "bottom"}})
        .Field("left", &RectOffset::left, "Left margin.")
        .Field("right", &RectOffset::right, "Right margin.")
        .Field("top", &RectOffset::top, "Top margin.")
        .Field("bottom", &RectOffset::bottom, "Bottom margin.")
        .Property("horizontal", &RectOffset::horizontal, "left + right.")
        .Property("vertical", &RectOffset::vertical, "top + bottom.")
        .Meta("__tostring",
              [](const RectOffset& o) {
                  return fmt::format("RectOffset (l:{} r:{} t:{} b:{})", o.left, o.right, o.top,
                                     o.bottom);
              })
        .Equality();
}

}  // namespace host
