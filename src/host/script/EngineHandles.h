#pragma once

#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "lua/Handle.h"

// Every engine object (scene objects, transforms, components of any kind) crosses to Lua as a
// weak handle: exports take and return engine::Ref<T>, never raw pointers, so a script that keeps
// an object past its destruction gets "attempt to use a destroyed <class>" instead of a dangling
// pointer. Parameters may still be T& or T*: any userdata of a live object converts to them.
template <class T>
requires std::is_base_of_v<engine::Object, T>
struct lua::HandleTraits<engine::Ref<T>> {
    using Object = T;
    static T* Get(const engine::Ref<T>& handle) { return handle.Get(); }
    static engine::Ref<T> FromObject(T* object) { return engine::Ref<T>(object); }
};
