/*
 * Builds, copies, finds and switches game objects, each owning its components with the transform
 * in front. New components pass through AttachComponent, which links, registers and wakes them
 * before enabling. Instantiate walks the original tree twice: TreeCopy first creates objects and
 * components while recording pairs in a CopyMap, then copies fields once every reference can be
 * mapped. Activity is cached in activeInHierarchy_ and pushed down the tree by
 * RefreshActiveInHierarchy, which also stops the tasks of components that became inactive.
 */
#include "engine/core/GameObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeindex>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCopier.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    // The transform is linked by hand rather than attached: it starts out enabled and started,
    // with no Awake call. Being added first makes it components_.front(), which ReplaceTransform
    // relies on.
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

// An empty `rest` means the start object itself. `found` is set only on success, and an inactive
// target counts as not found.
bool FollowsPath(GameObject* start, std::string_view rest, GameObject*& found) {
    Transform* t = rest.empty() ? start->transform() : start->transform()->Find(rest);
    if (!t || !t->gameObject()->activeInHierarchy()) return false;
    found = t->gameObject();
    return true;
}

}  // namespace

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle returns a malloc'd buffer, so it is freed here; free accepts the null left by
    // a failure.
    std::free(demangled);
    return name;
}

// One copy of a tree in the making: the map, the component pairs for the second pass and the
// types already warned about.
struct TreeCopy {
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> components;
    std::unordered_set<std::type_index> warned;

    // The copy's component for `from`: the transform, one of exactly that type an earlier Awake
    // added (the `nth` of its type), or a new one; nullptr for a type without a copier.
    Component* CopyFor(const Component& from, int nth, GameObject& to) {
        std::type_index type = typeid(from);
        if (type == typeid(Transform)) return to.transform();
        const ComponentCopier::Entry* entry = ComponentCopier::Find(type);
        if (!entry) {
            // insert reports true only for the first sighting, so a tree with many such components
            // warns once per type.
            if (warned.insert(type).second) {
                Log::Warning("Instantiate: no copier for component type '{0}' on '{1}'; left out",
                             TypeName(typeid(from)), from.gameObject()->name());
            }
            return nullptr;
        }
        int seen = 0;
        for (Component* existing : to.GetComponents<Component>()) {
            // `seen` advances only on a type match. With two components of one type in the
            // original, nth 0 takes the first existing match and nth 1 the second; if an earlier
            // Awake added just one, nth 1 falls through and a new one is added.
            if (std::type_index(typeid(*existing)) == type && seen++ == nth) return existing;
        }
        return entry->add(to);
    }

    GameObject* CopyObject(const GameObject& from, Transform* parent) {
        GameObject* to = GameObject::Create(from.name());
        map.Add(&from, to);
        to->SetLayer(from.layer());
        to->SetHideFlags(from.hideFlags());
        // Parented before components are added, so their Awake already sees the parent. Passing
        // false keeps local values rather than the world position.
        if (parent) to->transform()->SetParent(parent, false);
        // Inactive before its components come, so they get no OnEnable.
        if (!from.activeSelf()) to->SetActive(false);
        std::unordered_map<std::type_index, int> counts;
        for (Component* c : from.GetComponents<Component>()) {
            Component* copy = CopyFor(*c, counts[typeid(*c)]++, *to);
            if (!copy) continue;
            map.Add(c, copy);
            components.emplace_back(c, copy);
        }
        // Read again after the loop, because adding a Transform subtype replaces the object's
        // transform. Setting the pose last also overrides changes made by an Awake.
        Transform* placed = to->transform();
        placed->SetLocalPosition(from.transform()->localPosition());
        placed->SetLocalRotation(from.transform()->localRotation());
        placed->SetLocalScale(from.transform()->localScale());
        return to;
    }

    // Runs only after the whole tree exists, so a field pointing to a later sibling or child still
    // maps to its copy. The enabled flag is carried over even for types registered without a copy
    // function.
    void CopyFields() {
        for (const auto& [original, copy] : components) {
            const Component* from = original;
            Component* to = copy;
            if (auto* behaviour = dynamic_cast<const Behaviour*>(from)) {
                static_cast<Behaviour*>(to)->SetEnabled(behaviour->enabled());
            }
            const ComponentCopier::Entry* entry = ComponentCopier::Find(typeid(*from));
            if (!entry || !entry->copy) continue;
            // Guarded per component, with the copy named as the one at fault.
            RunGuarded("Instantiate", to, [&] { entry->copy(*from, *to, map); });
        }
    }
};

}  // namespace

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    struct Pending {
        const GameObject* original;
        Transform* parent;
    };
    TreeCopy tree;
    GameObject* root = nullptr;
    // Depth first with an explicit stack: children are pushed last-first so that each parent
    // gets its copies appended in sibling order.
    std::vector<Pending> stack{{&original, parent}};
    while (!stack.empty()) {
        Pending next = stack.back();
        stack.pop_back();
        GameObject* copy = tree.CopyObject(*next.original, next.parent);
        if (!root) root = copy;
        Transform* from = next.original->transform();
        // With children A, B, C the pushes are C, B, A, so A is popped and copied first.
        // copy->transform() is taken after CopyObject, when any replacement has already happened.
        for (int i = from->childCount() - 1; i >= 0; --i) {
            stack.push_back({from->GetChild(i)->gameObject(), copy->transform()});
        }
    }
    tree.CopyFields();
    return root;
}

// Accepts a bare name, a relative path or a rooted path. "/A/B/C" gives first "A" and rest "B/C",
// and A must have no parent; "A/B" may start at an A anywhere; "A" returns the first active match.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    bool rooted = nameOrPath.starts_with('/');
    if (rooted) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    bool isPath = rooted || slash != std::string_view::npos;
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    // Slots can be null, hence the check. When a path fails below one match, the search goes on
    // with the next object of that name.
    for (const auto& o : Engine::Current().world().objects()) {
        if (!o || o->destroying_ || !o->activeInHierarchy_ || o->name() != first) continue;
        if (rooted && o->parentObject()) continue;
        if (!isPath) return o.get();
        GameObject* found = nullptr;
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

// Only the root's scene_ is consulted, so a child belongs to whatever scene its topmost ancestor
// is in.
Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (GameObject* p = root->parentObject())
        root = p;
    return root->scene_;
}

void GameObject::RefreshActiveInHierarchy() {
    GameObject* parent = parentObject();
    bool now = activeSelf_ && !destroying_ && (!parent || parent->activeInHierarchy_);
    // An unchanged state ends the walk here, since the descendants depend on this object only
    // through that value. Switching off a parent therefore leaves an already inactive child's
    // subtree unvisited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    TaskScheduler& tasks = Engine::Current().tasks();
    // Indexed with the size read anew each time, because OnEnable or OnDisable may add components
    // and invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->RefreshEnabledState();
        // Tasks stop after OnDisable has run, so those it leaves behind are stopped as well.
        if (!now) tasks.StopAll(c);
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
        transform_->GetChild(i)->gameObject()->RefreshActiveInHierarchy();
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool receivesUpdate,
                                       bool receivesLateUpdate) {
    Component* raw = component.get();
    // The owner is set before registration and Awake, which may both need it. Awake runs even on
    // an inactive object; only OnEnable depends on activity.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Current().world().Register(raw, receivesUpdate, receivesLateUpdate);
    RunGuarded("Awake", raw, [raw] { raw->Awake(); });
    raw->RefreshEnabledState();
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform* fresh = transform.get();
    fresh->gameObject_ = this;
    fresh->started_ = true;
    // State is taken over while the old transform is still alive; the assignment to
    // components_.front() below destroys it.
    fresh->TakeOver(*transform_);
    components_.front() = std::move(transform);
    transform_ = fresh;
    RunGuarded("Awake", fresh, [fresh] { fresh->Awake(); });
    fresh->RefreshEnabledState();
}

void GameObject::RemoveComponent(Component* component) {
    // Null and components of other objects are ignored.
    if (component && component->gameObject_ == this) Object::Destroy(component);
}

void GameObject::SendMessage(std::string_view name, const std::any& value) const {
    // Indexed because a handler may add components, which then receive the message too.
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
        // Skipping an inactive object also skips everything below it, as its children are never
        // pushed.
        if (!includeInactive && !o->activeInHierarchy_) continue;
        result.push_back(const_cast<GameObject*>(o));
        // Pushed last-first, so the result lists parents before children and siblings in order.
        for (int i = o->transform_->childCount() - 1; i >= 0; --i) {
            stack.push_back(o->transform_->GetChild(i)->gameObject());
        }
    }
    return result;
}

}  // namespace engine
