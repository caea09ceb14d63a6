/*
 * Exposes a scene object's placement and its links to parent and children. Most placement values
 * come in a world form and a form relative to the parent, both reading and writing the same
 * transform, so setting one changes what the other reads. The hierarchy methods hand out other
 * transforms as Ref handles, and the movement methods work in the object's own axes unless a space
 * or a world point is given. The Space enum registered last supplies the names for that choice.
 */
#include "engine/core/Transform.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/EnumBuilder.h"

namespace host {

// Reparenting normally keeps the world place and recomputes the local values. Take a detached
// object at x 3 and a parent at x 10, neither rotated nor scaled: attaching it leaves it at world
// x 3 with local x -7, whereas passing false for worldPositionStays keeps local x 3 and puts it at
// world x 13. Child indexes start at 0, unlike Lua lists, so the last child is at childCount - 1.
// The world scale is read-only and approximate, because a rotated child under an unevenly scaled
// parent is skewed in a way three numbers cannot express.
void RegisterEngineTransform(lua::State& s) {
    using engine::Quaternion;
    using engine::Ref;
    using engine::Space;
    using engine::Transform;
    using engine::Vector3;
    // SetParent, LookAt, Translate and Rotate are each registered several times under one name,
    // and the lambdas select the matching C++ overload. Within a name, the entries differ in the
    // number or the types of their arguments; keep it so when adding one, or a script call could
    // fit two of them. Rotate, for instance, has two forms with three arguments, one starting with
    // a number and the other with a vector. Points and directions also differ: for an unrotated,
    // unscaled object at x 5, local point 1, 0, 0 becomes 6, 0, 0 in the world, but the same
    // direction stays 1, 0, 0.
    ComponentClass<Transform>(
        s, "Engine.Transform",
        "Position, rotation and scale of a scene object, and its place in the hierarchy.")
        .Property("position", &Transform::position, &Transform::SetPosition,
                  "Position in the world.")
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition,
                  "Position relative to the parent.")
        .Property("rotation", &Transform::rotation, &Transform::SetRotation,
                  "Rotation in the world.")
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation,
                  "Rotation relative to the parent.")
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale,
                  "Scale relative to the parent.")
        .Property("lossyScale", &Transform::lossyScale, "Scale in the world, approximately.")
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles,
                  "Rotation in the world as angles in degrees.")
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                  "Rotation relative to the parent as angles in degrees.")
        .Property("forward", &Transform::forward, "The world direction of its z axis.")
        .Property("right", &Transform::right, "The world direction of its x axis.")
        .Property("up", &Transform::up, "The world direction of its y axis.")
        .Property(
            "parent", [](const Transform& t) { return Ref<Transform>(t.parent()); },
            [](Transform& t, Transform* parent) { t.SetParent(parent); },
            "Its parent; nil detaches it, keeping its place in the world.")
        .Property(
            "root", [](Transform& t) { return Ref<Transform>(t.root()); },
            "The top of its hierarchy.")
        .Property("childCount", &Transform::childCount, "How many children it has.")
        .Method("SetParent", [](Transform& t, Transform* parent) { t.SetParent(parent); },
                {"Attaches it under a parent (nil detaches), keeping its place in the world.",
                 {"parent"}})
        .Method("SetParent", &Transform::SetParent,
                {"The same, keeping its local values instead when worldPositionStays is false.",
                 {"parent", "worldPositionStays"}})
        .Method("GetChild",
                [](const Transform& t, int index) { return Ref<Transform>(t.GetChild(index)); },
                {"A child by its index from 0.", {"index"}})
        .Method(
            "Find",
            [](const Transform& t, std::string_view path) { return Ref<Transform>(t.Find(path)); },
            {"A descendant by a path of names such as \"a/b\", or nil.", {"path"}})
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex,
                "Its index among its parent's children.")
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex,
                {"Moves it to an index among its parent's children.", {"index"}})
        .Method("IsChildOf", &Transform::IsChildOf,
                {"Whether it is the transform or below it.", {"parent"}})
        .Method("TransformPoint", &Transform::TransformPoint,
                {"A local point in world space.", {"position"}})
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint,
                {"A world point in local space.", {"position"}})
        .Method("TransformDirection", &Transform::TransformDirection,
                {"A local direction in world space.", {"direction"}})
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection,
                {"A world direction in local space.", {"direction"}})
        .Method("LookAt", [](Transform& t, const Vector3& at) { t.LookAt(at); },
                {"Turns it to face a point.", {"worldPosition"}})
        .Method("LookAt", [](Transform& t, const Transform& at) { t.LookAt(at); },
                {"Turns it to face another transform.", {"target"}})
        .Method("LookAt",
                [](Transform& t, const Vector3& at, const Vector3& up) { t.LookAt(at, up); },
                {"Turns it to face a point with a given up.", {"worldPosition", "worldUp"}})
        .Method("LookAt",
                [](Transform& t, const Transform& at, const Vector3& up) { t.LookAt(at, up); },
                {"Turns it to face another transform with a given up.", {"target", "worldUp"}})
        .Method("Translate", [](Transform& t, const Vector3& by) { t.Translate(by); },
                {"Moves it by a vector in its own axes.", {"translation"}})
        .Method("Translate",
                [](Transform& t, const Vector3& by, Space space) { t.Translate(by, space); },
                {"Moves it by a vector in the given space.", {"translation", "relativeTo"}})
        .Method("Translate",
                [](Transform& t, float x, float y, float z) {
                    // The braces build the vector, and with no space given the move follows the
                    // object's own axes. For an object turned 90 degrees about the world's y axis,
                    // a move of 0, 0, 1 therefore goes along world x.
                    t.Translate({x, y, z});
                },
                {"Moves it by x, y and z in its own axes.", {"x", "y", "z"}})
        .Method("Rotate", [](Transform& t, const Vector3& eulers) { t.Rotate(eulers); },
                {"Turns it by angles in degrees about its own axes.", {"eulers"}})
        .Method("Rotate",
                [](Transform& t, float x, float y, float z) { t.Rotate(Vector3(x, y, z)); },
                {"The same from three numbers.", {"xAngle", "yAngle", "zAngle"}})
        .Method("Rotate",
                [](Transform& t, const Vector3& axis, float degrees) { t.Rotate(axis, degrees); },
                {"Turns it by degrees about an axis of its own.", {"axis", "angle"}})
        .Method("Rotate",
                [](Transform& t, const Vector3& axis, float degrees, Space space) {
                    // The space says how to read the axis: with World it is a world direction,
                    // with Self it turns along with the object, as in the form without a space.
                    t.Rotate(axis, degrees, space);
                },
                {"Turns it by degrees about an axis in the given space.",
                 {"axis", "angle", "relativeTo"}})
        .Method("RotateAround", &Transform::RotateAround,
                {"Turns it by degrees about an axis through a world point.",
                 {"point", "axis", "angle"}});
}

void RegisterEngineSpace(lua::State& s) {
    // These values are what the relativeTo arguments of Translate and Rotate take.
    lua::Enum<engine::Space>(s, "Engine.Space", "The axes a move or turn is measured in.")
        .Value("World", engine::Space::World)
        .Value("Self", engine::Space::Self);
}

}  // namespace host
