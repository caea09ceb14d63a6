#pragma once

#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "lua/Handle.h"

// Engine components cross into Lua as weak handles. A stand-in for the engine's own handle
// traits until those are shared with the host.
template <class T>
requires std::is_base_of_v<engine::Object, T>
struct lua::HandleTraits<engine::Ref<T>> {
    using Object = T;
    static T* Get(const engine::Ref<T>& handle) { return handle.Get(); }
    static engine::Ref<T> FromObject(T* object) { return object; }
};
