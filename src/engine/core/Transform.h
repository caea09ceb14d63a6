#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Placement of a game object: local position, rotation and scale relative to its parent, and the
// parent/child tree with sibling order. World values are derived on demand.
class Transform : public Component {
  public:
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // With worldPositionStays the world position, rotation and scale are kept; otherwise the local
    // values are. Parenting under oneself or a descendant is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // Follows names separated by '/' through children, inactive ones included.
    Transform* Find(std::string_view path) const;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q.normalized(); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // World scale as a vector (exact without rotated non-uniform scale in the parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions ignore scale; vectors include it.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Points forward at a world position, with up as close to worldUp as possible.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());
    // Turns forward toward a world direction by at most maxDegrees, then looks along the result.
    void RotateTowards(const Vector3& worldDirection, float maxDegrees,
                       const Vector3& worldUp = Vector3::up());

  protected:
    // Called after this transform or one of its ancestors got a new parent (on every transform
    // of the moved subtree), so subtypes can refresh what depends on the hierarchy. `keptLocal`
    // is true on the moved transform itself when SetParent kept its local placement.
    virtual void OnParentChanged(bool /*keptLocal*/) {}
    // Called after this transform moved among its siblings.
    virtual void OnSiblingIndexChanged() {}

  private:
    friend class GameObject;
    friend class World;

    void NotifyParentChanged(bool keptLocal);

    // The list this transform sits in: its parent's children or its scene's roots.
    std::vector<Transform*>& Siblings() const;
    void Turn(const Quaternion& turn, Space relativeTo);
    void Detach();
    void AttachTo(Transform* parent, int index);
    // Copies placement and hierarchy from the Transform this one replaces.
    void TakeOver(Transform& old);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
