#include "engine/math/Rect.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineRect(lua::State& s) {
    using engine::Rect;
    using engine::Vector2;
    lua::ValueClass<Rect>(s, "Engine.Rect", "A 2D rectangle by its corner and size.")
        .Constructor<>("All zero.")
        .Constructor<float, float, float, float>(
            {"From its corner and size.", {"x", "y", "width", "height"}})
        .Constructor<Vector2, Vector2>(
            {"From its corner and size as vectors.", {"position", "size"}})
        .Field("x", &Rect::x, "Left edge.")
        .Field("y", &Rect::y, "Bottom edge.")
        .Field("width", &Rect::width, "Width.")
        .Field("height", &Rect::height, "Height.")
        .StaticProperty(
            "zero", [] { return Rect(); }, "All zero.")
        .Property(
            "position", &Rect::position,
            [](Rect& r, Vector2 p) {
                r.x = p.x;
                r.y = p.y;
            },
            "The corner (x, y).")
        .Property(
            "size", &Rect::size,
            [](Rect& r, Vector2 size) {
                r.width = size.x;
                r.height = size.y;
            },
            "(width, height).")
        .Property("center", &Rect::center, &Rect::SetCenter, "The middle point.")
        .Property("min", &Rect::min, "(xMin, yMin).")
        .Property("max", &Rect::max, "(xMax, yMax).")
        .Property("xMin", &Rect::xMin, &Rect::SetXMin,
                  "Left edge; setting it keeps the right edge.")
        .Property("yMin", &Rect::yMin, &Rect::SetYMin,
                  "Bottom edge; setting it keeps the top edge.")
        .Property("xMax", &Rect::xMax, &Rect::SetXMax, "Right edge.")
        .Property("yMax", &Rect::yMax, &Rect::SetYMax, "Top edge.")
        .Method("Contains", &Rect::Contains, {"Whether the point lies inside.", {"point"}})
        .Method("Overlaps", &Rect::Overlaps, {"Whether it overlaps another rectangle.", {"other"}})
        .Static("MinMaxRect", &Rect::MinMaxRect,
                {"A rectangle by its edges.", {"xmin", "ymin", "xmax", "ymax"}})
        .Meta("__tostring",
              [](const Rect& r) {
                  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y,
                                     r.width, r.height);
              })
        .Equality();
}

}  // namespace host
