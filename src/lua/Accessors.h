#pragma once

#include <functional>

#include "lua/Invoke.h"
#include "lua/Property.h"

namespace lua::detail {

template <class Params>
struct LastParam;
template <class... P>
struct LastParam<TypeList<P...>> {
    using Type = std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>;
};

// Getter and setter of an instance property: the object is at index 1, a new value at index 3.
template <class T, class G>
int GetMember(lua_State* L, const Property& p, const Box* box) noexcept {
    try {
        StackGuard guard(L);
        T& self = *BoxedObject<T>(box, 1);
        using R = decltype(std::invoke(std::declval<G&>(), self));
        PushResult<R>(L, std::invoke(*static_cast<G*>(p.getter), self));
        guard.Expect(1);
        return 1;
    } catch (...) {
        return PropertyError(L, p);
    }
}

template <class T, class S>
int SetMember(lua_State* L, const Property& p, const Box* box) noexcept {
    try {
        using V = typename LastParam<typename Signature<S>::Params>::Type;
        StackGuard guard(L);
        std::invoke(*static_cast<S*>(p.setter), *BoxedObject<T>(box, 1), GetArg<V>(L, 3));
        guard.Expect(0);
        return 0;
    } catch (...) {
        return PropertyError(L, p);
    }
}

template <class G>
int GetStatic(lua_State* L, const Property& p, const Box*) noexcept {
    try {
        StackGuard guard(L);
        using R = decltype(std::invoke(std::declval<G&>()));
        PushResult<R>(L, std::invoke(*static_cast<G*>(p.getter)));
        guard.Expect(1);
        return 1;
    } catch (...) {
        return PropertyError(L, p);
    }
}

template <class S>
int SetStatic(lua_State* L, const Property& p, const Box*) noexcept {
    try {
        using V = typename LastParam<typename Signature<S>::Params>::Type;
        StackGuard guard(L);
        std::invoke(*static_cast<S*>(p.setter), GetArg<V>(L, 3));
        guard.Expect(0);
        return 0;
    } catch (...) {
        return PropertyError(L, p);
    }
}

// __eq of classes registered with Equality(): operator== on two objects of the class, false
// for anything else (Lua only asks when both operands are userdata).
template <class T>
int EqualityMeta(lua_State* L) {
    if (!IsObject<T>(L, 1) || !IsObject<T>(L, 2)) {
        lua_pushboolean(L, 0);
        return 1;
    }
    lua_pushboolean(L, *ObjectPointer<T>(L, 1) == *ObjectPointer<T>(L, 2));
    return 1;
}

}  // namespace lua::detail
