/*
 * Builds game objects around a Transform held in the first component slot, finds them by name or
 * path, and carries active-state changes down the Transform tree. Ordinary components enter
 * through AttachComponent, while a Transform subtype goes through ReplaceTransform and takes over
 * that first slot. Awake and message callbacks run under RunGuarded, so an exception in one is
 * logged and the steps after it still run.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// The Transform is wired by hand, not through AttachComponent, so it is neither registered with
// the world nor given an Awake call here.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform->activeAndEnabled_ = true;
    transform->started_ = true;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return Engine::Current().world().CreateGameObject(std::move(name));
}

namespace {

// An empty rest resolves to start itself, so "UI/" finds UI; found is written only on success.
bool FollowsPath(GameObject* start, std::string_view rest, GameObject*& found) {
    Transform* t = rest.empty() ? start->transform() : start->transform()->Find(rest);
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    found = t->gameObject();
    return true;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    bool rooted = nameOrPath.starts_with('/');
    if (rooted) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    bool isPath = rooted || slash != std::string_view::npos;
    // For "/UI/Canvas/Button" the leading slash is already gone, so first is "UI" and rest is
    // "Canvas/Button"; with no slash, first is the whole name.
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (const auto& o : Engine::Current().world().objects()) {
        if (!o || o->destroying_ || !o->activeInHierarchy_ || o->name() != first) continue;
        if (rooted && o->parentObject()) continue;
        if (!isPath) return o.get();
        GameObject* found = nullptr;
        // A failed path moves on to the next object with the same first name, which may hold the
        // wanted child.
        if (FollowsPath(o.get(), rest, found)) return found;
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

GameObject* GameObject::parentObject() const {
    Transform* parent = transform_->parent();
    return parent ? parent->gameObject() : nullptr;
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (GameObject* p = root->parentObject())
        root = p;
    return root->scene_;
}

void GameObject::RefreshActiveInHierarchy() {
    GameObject* parent = parentObject();
    bool now = activeSelf_ && !destroying_ && (!parent || parent->activeInHierarchy_);
    // Descendants depend on this value alone from above, so an unchanged value ends the recursion.
    if (now == activeInHierarchy_) return;
    // Stored before the recursion because each child reads its parent's activeInHierarchy_.
    activeInHierarchy_ = now;
    TaskScheduler& tasks = Engine::Current().tasks();
    // Indexing with a fresh size check survives callbacks that add components and make the vector
    // reallocate.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->RefreshEnabledState();
        if (!now) tasks.StopAll(c);
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
        transform_->GetChild(i)->gameObject()->RefreshActiveInHierarchy();
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool receivesUpdate,
                                       bool receivesLateUpdate) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Current().world().Register(raw, receivesUpdate, receivesLateUpdate);
    // The owner and the registration are in place before Awake, and OnEnable can only follow it. A
    // throwing Awake leaves the component attached.
    RunGuarded("Awake", raw, [raw] { raw->Awake(); });
    raw->RefreshEnabledState();
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform* fresh = transform.get();
    fresh->gameObject_ = this;
    fresh->started_ = true;
    // Must precede the assignment to slot 0, which deletes the old Transform and makes Refs to it
    // resolve to nullptr.
    fresh->TakeOver(*transform_);
    components_.front() = std::move(transform);
    transform_ = fresh;
    RunGuarded("Awake", fresh, [fresh] { fresh->Awake(); });
    fresh->RefreshEnabledState();
}

void GameObject::RemoveComponent(Component* component) {
    if (component && component->gameObject_ == this) Object::Destroy(component);
}

void GameObject::SendMessage(std::string_view name, const std::any& value) const {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        RunGuarded("OnMessage", c, [&] { c->OnMessage(name, value); });
    }
}

std::vector<GameObject*> GameObject::SelfAndDescendants(bool includeInactive) const {
    std::vector<GameObject*> result;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        // Skipping here also drops the whole subtree, since its children are never pushed.
        if (!includeInactive && !o->activeInHierarchy_) continue;
        result.push_back(const_cast<GameObject*>(o));
        // Pushed in reverse so the stack pops them in sibling order: children A, B go on as B, A,
        // and A's subtree is listed first.
        for (int i = o->transform_->childCount() - 1; i >= 0; --i) {
            stack.push_back(o->transform_->GetChild(i)->gameObject());
        }
    }
    return result;
}

}  // namespace engine
