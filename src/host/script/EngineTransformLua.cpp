/*
 * Publishes the scene transform to Lua as a component class, together with the enum that its
 * Translate and Rotate calls accept as a coordinate space. Plain accessors are bound by member
 * pointer. Lambdas cover the rest: some wrap a returned transform in an engine::Ref before it
 * reaches Lua, and others give one Lua name several signatures. The enum has its own registration
 * function, so a script that names a space needs both functions to have run.
 */
#include "engine/core/Transform.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineTransform(lua::State& s) {
    using engine::Quaternion;
    using engine::Ref;
    using engine::Space;
    using engine::Transform;
    using engine::Vector3;
    // Calls that return a transform (parent, root, GetChild and Find) wrap it in Ref<Transform>,
    // so scripts hold an engine handle and not a raw pointer; a new call of that sort should do
    // the same. Assigning parent uses the one-argument SetParent, which leaves the later argument
    // at its C++ default; the member pointer registered under the same name takes the full list,
    // because a pointer to a function carries no defaults.
    ComponentClass<Transform>(s, "Engine.Transform")
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("rotation", &Transform::rotation, &Transform::SetRotation)
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property("lossyScale", &Transform::lossyScale)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("forward", &Transform::forward)
        .Property("right", &Transform::right)
        .Property("up", &Transform::up)
        .Property(
            "parent", [](const Transform& t) { return Ref<Transform>(t.parent()); },
            [](Transform& t, Transform* parent) { t.SetParent(parent); })
        .Property("root", [](Transform& t) { return Ref<Transform>(t.root()); })
        .Property("childCount", &Transform::childCount)
        .Method("SetParent", [](Transform& t, Transform* parent) { t.SetParent(parent); })
        .Method("SetParent", &Transform::SetParent)
        .Method("GetChild",
                [](const Transform& t, int index) { return Ref<Transform>(t.GetChild(index)); })
        .Method("Find", [](const Transform& t,
                           std::string_view path) { return Ref<Transform>(t.Find(path)); })
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("IsChildOf", &Transform::IsChildOf)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Method("LookAt", [](Transform& t, const Vector3& at) { t.LookAt(at); })
        .Method("LookAt", [](Transform& t, const Transform& at) { t.LookAt(at); })
        .Method("LookAt",
                [](Transform& t, const Vector3& at, const Vector3& up) { t.LookAt(at, up); })
        .Method("LookAt",
                [](Transform& t, const Transform& at, const Vector3& up) { t.LookAt(at, up); })
        .Method("Translate", [](Transform& t, const Vector3& by) { t.Translate(by); })
        .Method("Translate",
                [](Transform& t, const Vector3& by, Space space) { t.Translate(by, space); })
        .Method("Translate",
                [](Transform& t, float x, float y, float z) {
                    // The braces build one vector from the three numbers, so Translate(1, 0, 0)
                    // acts like the single-vector form with (1, 0, 0), and the engine's default
                    // space applies.
                    t.Translate({x, y, z});
                })
        .Method("Rotate", [](Transform& t, const Vector3& eulers) { t.Rotate(eulers); })
        .Method("Rotate",
                [](Transform& t, float x, float y, float z) { t.Rotate(Vector3(x, y, z)); })
        .Method("Rotate",
                [](Transform& t, const Vector3& axis, float degrees) { t.Rotate(axis, degrees); })
        .Method("Rotate", [](Transform& t, const Vector3& axis, float degrees,
                             Space space) { t.Rotate(axis, degrees, space); })
        .Method("RotateAround", &Transform::RotateAround);
}

void RegisterEngineSpace(lua::State& s) {
    // These are the values for the last argument of the longest Translate and Rotate forms; the
    // shorter forms pass no space.
    lua::Enum<engine::Space>(s, "Engine.Space")
        .Value("World", engine::Space::World)
        .Value("Self", engine::Space::Self);
}

}  // namespace host
