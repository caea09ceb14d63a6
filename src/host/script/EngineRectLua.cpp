/*
 * Publishes the rectangle to Lua as a value type with x, y, width and height as fields, and
 * position, size, centre and edges as properties over them. The pairs min and max have getters
 * only, while the single edges can also be set.
 */
#include "engine/math/Rect.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineRect(lua::State& s) {
    using engine::Rect;
    using engine::Vector2;
    lua::ValueClass<Rect>(s, "Engine.Rect")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Constructor<Vector2, Vector2>()
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .StaticProperty("zero", [] { return Rect(); })
        .Property("position", &Rect::position,
                  [](Rect& r, Vector2 p) {
                      // Moves without resizing: x 1, y 2, width 3, height 4 given position (5, 6)
                      // becomes 5, 6, 3, 4.
                      r.x = p.x;
                      r.y = p.y;
                  })
        .Property("size", &Rect::size,
                  [](Rect& r, Vector2 size) {
                      // Resizes with x and y left alone; a negative size is stored as given.
                      r.width = size.x;
                      r.height = size.y;
                  })
        .Property("center", &Rect::center, &Rect::SetCenter)
        .Property("min", &Rect::min)
        .Property("max", &Rect::max)
        .Property("xMin", &Rect::xMin, &Rect::SetXMin)
        .Property("yMin", &Rect::yMin, &Rect::SetYMin)
        .Property("xMax", &Rect::xMax, &Rect::SetXMax)
        .Property("yMax", &Rect::yMax, &Rect::SetYMax)
        .Method("Contains", &Rect::Contains)
        .Method("Overlaps", &Rect::Overlaps)
        .Static("MinMaxRect", &Rect::MinMaxRect)
        .Meta("__tostring",
              [](const Rect& r) {
                  // Written out instead of using Fixed because each number carries a label; the
                  // fmt header arrives through EngineValueLua.h.
                  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y,
                                     r.width, r.height);
              })
        .Equality();
}

}  // namespace host
