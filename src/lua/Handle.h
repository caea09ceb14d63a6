#pragma once

#include <memory>
#include <type_traits>

namespace lua {

// Customisation point for weak handles to objects the engine may destroy while scripts hold
// them. Specialise for a handle type H:
//
//   template <> struct lua::HandleTraits<engine::Ptr<GameObject>> {
//       using Object = GameObject;                        // a class registered with lua::Class
//       static Object* Get(const engine::Ptr<GameObject>& h);   // the object, nullptr once gone
//       // optional: one address per object, kept for its whole life (default: the object)
//       static const void* Identity(const engine::Ptr<GameObject>& h);
//       // optional: a handle to a live object, so any userdata of the object converts to H
//       static engine::Ptr<GameObject> FromObject(GameObject* object);
//   };
//
// Using a userdata whose handle reports its object gone raises "attempt to use a destroyed
// <class>". Pushing a handle that is already gone pushes nil.
template <class H>
struct HandleTraits;

template <class H>
concept WeakHandle = requires {
    typename HandleTraits<H>::Object;
};

// std::weak_ptr is a weak handle out of the box.
template <class T>
struct HandleTraits<std::weak_ptr<T>> {
    using Object = std::remove_const_t<T>;
    static Object* Get(const std::weak_ptr<T>& handle) {
        return const_cast<Object*>(handle.lock().get());
    }
};

}  // namespace lua
