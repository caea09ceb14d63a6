#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// The copies made so far while a tree is copied: original -> copy, for objects and components.
// What is not in the tree maps to itself, so outside references are kept.
class CopyMap {
  public:
    void Add(const Object* original, Object* copy) { copies_[original] = copy; }

    GameObject* Map(GameObject* original) const { return Map<GameObject>(original); }
    template <class T>
    T* Map(T* original) const {
        auto found = copies_.find(original);
        return found == copies_.end() ? original : static_cast<T*>(found->second);
    }
    template <class T>
    Ref<T> Map(const Ref<T>& original) const {
        T* object = original.Get();
        return object ? Ref<T>(Map(object)) : original;
    }

  private:
    std::unordered_map<const Object*, Object*> copies_;
};

// How each component type is copied: registered once per type (main thread).
class ComponentCopier {
  public:
    using AddFunction = std::function<Component*(GameObject& to)>;
    using CopyFunction =
        std::function<void(const Component& from, Component& to, const CopyMap& map)>;

    // `copy(from, to, map)` copies T's fields from the original to its new copy; `to` was made
    // with AddComponent<T>() (a Transform subtype replaced the copy's transform). An empty
    // `copy` registers a type with nothing to copy.
    template <class T>
    static void Register(std::function<void(const T& from, T& to, const CopyMap& map)> copy) {
        static_assert(std::is_base_of_v<Component, T>, "copiers are for component types");
        CopyFunction fields;
        if (copy) {
            fields = [copy = std::move(copy)](const Component& from, Component& to,
                                              const CopyMap& map) {
                copy(static_cast<const T&>(from), static_cast<T&>(to), map);
            };
        }
        Register(
            typeid(T), [](GameObject& to) -> Component* { return to.AddComponent<T>(); },
            std::move(fields));
    }
    // A plain Transform counts: the engine copies it itself.
    static bool CanCopy(const Component& c);

    struct Entry {
        AddFunction add;
        CopyFunction copy;
    };
    // The entry for exactly this type, or nullptr.
    static const Entry* Find(std::type_index type);

  private:
    static void Register(std::type_index type, AddFunction add, CopyFunction copy);
};

}  // namespace engine
