/*
 * Keeps the scene tree and converts between local and world coordinates. Only local position,
 * rotation and scale are stored; world values are worked out on request by recursion through the
 * parents, so a parent's move shows in its subtree without any update there. An attached transform
 * is listed in its parent's children_ or, without a parent, in its scene's roots_; Detach and
 * AttachTo change that list and parent_ together. World setters convert back through the parent
 * before storing.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Component-wise a / b, with 0 where b is 0 (a flattened axis cannot be undone).
Vector3 DivideScale(const Vector3& a, const Vector3& b) {
    // Dividing by zero would put infinities or NaNs into the stored position or scale.
    auto divide = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

}  // namespace

Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts a transform as its own child, so this also refuses parenting it to itself.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot parent '{0}' under '{1}': it would become its own ancestor", name(),
                   parent->name());
        return;
    }
    if (gameObject()->destroying_ || (parent && parent->gameObject()->destroying_)) {
        Log::Error("Cannot change the parent of '{0}' while it is being destroyed", name());
        return;
    }
    // World values must be read before Detach, since they depend on the old parent chain.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Scene* scene = gameObject()->scene();
    Detach();
    // Siblings reaches the root list through scene_, so a transform about to become a root needs
    // it set before AttachTo.
    if (!parent) gameObject()->scene_ = scene;
    AttachTo(parent, -1);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent of scale 2 gives a local scale of 3; an axis the parent
        // flattens to 0 gets 0.
        localScale_ = parent_ ? DivideScale(worldScale, parent_->lossyScale()) : worldScale;
    }
    gameObject()->RefreshActiveInHierarchy();
    NotifyParentChanged(!worldPositionStays);
}

void Transform::NotifyParentChanged(bool keptLocal) {
    OnParentChanged(keptLocal);
    // A hook may reparent; walk a copy so the loop stays valid.
    std::vector<Transform*> children = children_;
    for (Transform* child : children)
        child->NotifyParentChanged(false);
}

std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : gameObject()->scene_->roots_;
}

void Transform::Detach() {
    std::vector<Transform*>& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    if (!parent_) gameObject()->scene_ = nullptr;
    parent_ = nullptr;
}

void Transform::AttachTo(Transform* parent, int index) {
    parent_ = parent;
    std::vector<Transform*>& siblings = Siblings();
    // A negative index, such as the -1 from SetParent, or one past the end means append.
    if (index < 0 || index > static_cast<int>(siblings.size()))
        index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, this);
}

// Puts this transform in the place of `old`, at the same index among its siblings, and adopts its
// children. parent_ must be copied before Siblings is called, because it decides which list that
// returns; for a root, this transform's game object must already have its scene_.
void Transform::TakeOver(Transform& old) {
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    parent_ = old.parent_;
    std::vector<Transform*>& siblings = Siblings();
    std::replace(siblings.begin(), siblings.end(), &old, this);
    children_ = std::move(old.children_);
    for (Transform* child : children_)
        child->parent_ = this;
    old.parent_ = nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The range is taken after the removal, so in a list of 4 the last index is 3, and larger
    // values such as the one from SetAsLastSibling end there.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    OnSiblingIndexChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (current && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // "arm/hand" takes the first child named "arm" and then looks for "hand" under it; a
        // second "arm" is not tried if that fails.
        auto it = std::find_if(current->children_.begin(), current->children_.end(),
                               [&](Transform* c) { return c->name() == part; });
        current = it == current->children_.end() ? nullptr : *it;
    }
    // An empty path never leaves `this` and is answered with null.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scales, rotates, then moves; InverseTransformPoint undoes this in reverse order. With scale
    // 2, no rotation and position 5, x = 3 becomes 11, and (11 - 5) / 2 gives 3 back.
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_),
                       localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // The position is left out, because a vector is a difference between points and does not shift
    // with the transform.
    Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return DivideScale(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(position() +
                (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Turn(Quaternion::Euler(eulers), relativeTo);
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Turn(Quaternion::AngleAxis(degrees, axis), relativeTo);
}

void Transform::Turn(const Quaternion& turn, Space relativeTo) {
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point: at (3, 0, 0) around (1, 0, 0), 180 degrees about y turns
    // the offset (2, 0, 0) into (-2, 0, 0), so the position becomes (-1, 0, 0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    // A target at this very position gives no direction to look along, so the rotation stays as it
    // is.
    if (direction != Vector3::zero()) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::RotateTowards(const Vector3& worldDirection, float maxDegrees,
                              const Vector3& worldUp) {
    Vector3 turned =
        Vector3::RotateTowards(forward(), worldDirection, maxDegrees * Mathf::Deg2Rad, 0.0f);
    // The rotation is rebuilt from the turned forward direction and worldUp, so any roll the
    // transform had before is not carried over.
    if (turned != Vector3::zero()) SetRotation(Quaternion::LookRotation(turned, worldUp));
}

}  // namespace engine
