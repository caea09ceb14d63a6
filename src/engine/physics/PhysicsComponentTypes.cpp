/*
 * Connects the box, sphere and capsule colliders to the component registry and the copier. The
 * Make functions read and check their JSON fields before adding the component, so a rejected value
 * throws while the object is still unchanged. The Copy functions carry the same fields from one
 * collider to another. A new field therefore has to be added to both functions of its type.
 */
#include "engine/physics/PhysicsComponentTypes.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/core/ComponentCopier.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// The fields every collider shares, read before the collider is added.
struct CommonFields {
    std::optional<Vector3> center;
    std::optional<bool> enabled;
    std::optional<bool> isTrigger;

    explicit CommonFields(const nlohmann::json& fields)
        : center(OptionalField(fields, "center", Vector3Value)),
          enabled(OptionalField<bool>(fields, "enabled")),
          isTrigger(OptionalField<bool>(fields, "isTrigger")) {}

    // A field the document leaves out is an empty optional and keeps the collider's default, so a
    // missing `enabled` differs from `enabled` set to false.
    void ApplyTo(Collider& c) const {
        SetIf(c.center, center);
        SetIf(c.isTrigger, isTrigger);
        if (enabled) c.SetEnabled(*enabled);
    }
};

// Reads an optional length: a missing key gives an empty optional, 0 is accepted and -1 throws.
// The negated comparison would refuse NaN too.
std::optional<float> Length(const nlohmann::json& fields, std::string_view key) {
    std::optional<float> value = OptionalField<float>(fields, key);
    if (value && !(*value >= 0)) throw FieldError(key, "is negative");
    return value;
}

void MakeBox(GameObject& object, const nlohmann::json& fields) {
    // Parsed ahead of AddComponent but applied last, once the collider exists and has its own
    // fields.
    CommonFields common(fields);
    auto size = OptionalField(fields, "size", Vector3Value);
    if (size && !(size->x >= 0 && size->y >= 0 && size->z >= 0))
        throw FieldError("size", "is negative");
    auto* box = object.AddComponent<BoxCollider>();
    SetIf(box->size, size);
    common.ApplyTo(*box);
}

void MakeSphere(GameObject& object, const nlohmann::json& fields) {
    CommonFields common(fields);
    auto radius = Length(fields, "radius");
    auto* sphere = object.AddComponent<SphereCollider>();
    SetIf(sphere->radius, radius);
    common.ApplyTo(*sphere);
}

void MakeCapsule(GameObject& object, const nlohmann::json& fields) {
    CommonFields common(fields);
    auto radius = Length(fields, "radius");
    auto height = Length(fields, "height");
    auto direction = OptionalField<int>(fields, "direction");
    // worldShape clamps the direction anyway; the check makes a document with 3 fail with an error
    // instead of quietly becoming a z capsule.
    if (direction && (*direction < 0 || *direction > 2))
        throw FieldError("direction", "is not one of 0 to 2");
    auto* capsule = object.AddComponent<CapsuleCollider>();
    SetIf(capsule->radius, radius);
    SetIf(capsule->height, height);
    SetIf(capsule->direction, direction);
    common.ApplyTo(*capsule);
}

void CopyCommon(const Collider& from, Collider& to) {
    to.center = from.center;
    to.isTrigger = from.isTrigger;
    to.SetEnabled(from.enabled());
}

// The copy map is not needed, as the copied fields are plain values.
void CopyBox(const BoxCollider& from, BoxCollider& to, const CopyMap&) {
    CopyCommon(from, to);
    to.size = from.size;
}

void CopySphere(const SphereCollider& from, SphereCollider& to, const CopyMap&) {
    CopyCommon(from, to);
    to.radius = from.radius;
}

void CopyCapsule(const CapsuleCollider& from, CapsuleCollider& to, const CopyMap&) {
    CopyCommon(from, to);
    to.radius = from.radius;
    to.height = from.height;
    to.direction = from.direction;
}

}  // namespace

// Each type is registered three times: with the copier, by name with its Make function, and by
// name for lookup. The names are the ones documents use, so changing one breaks documents that
// carry it.
void PhysicsComponentTypes::Register() {
    ComponentCopier::Register<BoxCollider>(&CopyBox);
    ComponentCopier::Register<SphereCollider>(&CopySphere);
    ComponentCopier::Register<CapsuleCollider>(&CopyCapsule);
    ComponentRegistry::Register("BoxCollider", &MakeBox);
    ComponentRegistry::Register("SphereCollider", &MakeSphere);
    ComponentRegistry::Register("CapsuleCollider", &MakeCapsule);
    ComponentRegistry::RegisterLookup<BoxCollider>("BoxCollider");
    ComponentRegistry::RegisterLookup<SphereCollider>("SphereCollider");
    ComponentRegistry::RegisterLookup<CapsuleCollider>("CapsuleCollider");
}

}  // namespace engine
