#pragma once

namespace engine {

// Makes the colliders known to templates and scene documents ("BoxCollider", "SphereCollider",
// "CapsuleCollider") and to object copies. Call once before documents that carry them are
// instantiated.
class PhysicsComponentTypes {
  public:
    static void Register();
};

}  // namespace engine
