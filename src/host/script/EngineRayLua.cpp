#include "engine/math/Ray.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineRay(lua::State& s) {
    using engine::Ray;
    using engine::Vector3;
    lua::ValueClass<Ray>(s, "Engine.Ray", "A half-line from an origin along a direction.")
        .Constructor<Vector3, Vector3>(
            {"From its origin and a direction, which is normalised.", {"origin", "direction"}})
        .Field("origin", &Ray::origin, "Where it starts.")
        .Property(
            "direction", [](const Ray& r) { return r.direction; },
            [](Ray& r, const Vector3& d) { r.direction = d.normalized(); },
            "Its direction, of length 1; normalised when set.")
        .Method("GetPoint", &Ray::GetPoint, {"The point a distance along it.", {"distance"}})
        .Meta("__tostring", [](const Ray& r) {
            return "Origin: " + detail::Fixed({r.origin.x, r.origin.y, r.origin.z}) +
                   ", Dir: " + detail::Fixed({r.direction.x, r.direction.y, r.direction.z});
        });
}

}  // namespace host
