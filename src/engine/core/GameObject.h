#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

// A scene object: name, active flag, layer, hide flags, a Transform, components and (through the
// Transform) children. Create makes a root in the active scene; the engine owns it until
// Object::Destroy takes effect at the end of a frame. Requires a live Engine.
class GameObject final : public Object {
  public:
    ~GameObject() override;

    static GameObject* Create(std::string name = "New Game Object");
    // The first active object with this name, in creation order. A name with '/' is a path: its
    // first part names any active object (a root when the path starts with '/'), the rest is
    // followed through children ("UI/Canvas").
    static GameObject* Find(std::string_view nameOrPath);
    // Copies `original` and its descendants: names, active flags, layers, hide flags, local
    // placement, sibling order and every component whose type has a copier (ComponentCopier);
    // references into the tree point at the copies, others are kept. Other components are left
    // out with one warning per type. The copy's root goes under `parent` keeping its local values,
    // or becomes a root of the active scene.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // The scene of the object's root.
    Scene* scene() const;

    // Constructs T, then calls Awake and, if the object is active in the hierarchy, OnEnable.
    // A Transform subtype replaces the object's Transform, keeping its placement and children.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // The first component that is a T (T or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    size_t componentCount() const { return components_.size(); }
    // Same as Object::Destroy(component) for a component of this object.
    void RemoveComponent(Component* component);
    // Delivers OnMessage(name, value) to every component; having no receiver is fine.
    void SendMessage(std::string_view name, const std::any& value = {}) const;

    // This object and its descendants, parents before children.
    std::vector<GameObject*> SelfAndDescendants(bool includeInactive = true) const;

  private:
    friend class World;
    friend class Transform;
    friend class Component;

    explicit GameObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> component, bool receivesUpdate,
                               bool receivesLateUpdate);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    // Recomputes activeInHierarchy_ for this subtree, with OnEnable/OnDisable on changes.
    void RefreshActiveInHierarchy();
    GameObject* parentObject() const;

    // Only components that override Update or LateUpdate join the per-frame lists; the engine
    // calls the overrides through Component, so they must be public.
    template <class Method>
    static constexpr bool Overrides = !std::is_same_v<Method, void (Component::*)()>;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // kept on roots
    int32_t worldIndex_ = -1;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        AttachComponent(std::move(component), Overrides<decltype(&T::Update)>,
                        Overrides<decltype(&T::LateUpdate)>);
    }
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (T* match = dynamic_cast<T*>(c.get())) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_) {
        if (T* match = dynamic_cast<T*>(c.get())) result.push_back(match);
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    for (GameObject* o : SelfAndDescendants(includeInactive)) {
        if (T* match = o->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    for (GameObject* o : SelfAndDescendants(includeInactive)) {
        for (T* match : o->GetComponents<T>())
            result.push_back(match);
    }
    return result;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}

}  // namespace engine
