#pragma once

// Conversions between C++ values and Lua values. Convert<T> gives, for each supported type:
//   Is(L, i)   whether the value at i converts (used to choose overloads)
//   Get(L, i)  the converted value; throws detail::ArgMismatch when it does not convert
//   Push(L, v) pushes v
//   Name(reg)  the type's name in the API description and in error messages
//
// Rules: integers range-checked (uint32 is never negative in Lua), floating numbers as numbers
// (a numeric string converts, as with luaL_checkinteger; overloads are still chosen by type),
// bool strictly boolean, std::string/std::string_view as strings (embedded NULs kept),
// std::vector<std::byte> and std::span<const std::byte> as byte strings, enums as integers,
// std::optional as nil when empty (and may be omitted as a trailing argument),
// std::vector/std::list as sequences, std::map/std::unordered_map as tables, std::tuple as
// several results. Any other class is a registered object: by value or const T& it is copied
// (a value box for value classes, shared ownership otherwise), T& and T* are referenced without
// ownership, std::shared_ptr<T> is shared, and weak handles go through lua::HandleTraits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "lua/Box.h"
#include "lua/Error.h"
#include "lua/Function.h"
#include "lua/Handle.h"
#include "lua/Ref.h"
#include "lua/Registry.h"
#include "lua/State.h"

namespace lua {

class Table;

// Declared ahead of the helpers that name it. The primary definition comes after them and treats a
// type without a specialisation as a registered class.
template <class T>
struct Convert;

namespace detail {

std::string CppTypeName(const std::type_info& type);

// Kept out of line so the conversions on the call path stay small enough to inline.
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowMismatch(int index, TypeNameFn expected) {
    throw ArgMismatch{index, expected};
}

// The type is decayed first, so T, const T& and T& share one name.
template <class T>
std::string TypeNameOf(const Registry& registry) {
    return Convert<std::decay_t<T>>::Name(registry);
}

// Errors carry this function and not a finished string, so a successful conversion builds no name,
// and the name is looked up in the registry when it is needed.
template <class T>
constexpr TypeNameFn NameFn() {
    return &TypeNameOf<T>;
}

// The name of a C++ integer type in messages: int8 to int64, uint8 to uint64.
template <class V>
constexpr const char* IntegerName() {
    constexpr const char* names[2][4] = {{"uint8", "uint16", "uint32", "uint64"},
                                         {"int8", "int16", "int32", "int64"}};
    constexpr int size = sizeof(V) == 1 ? 0 : sizeof(V) == 2 ? 1 : sizeof(V) == 4 ? 2 : 3;
    return names[std::is_signed_v<V>][size];
}

// Throws for a value that does not convert to T (Is is false). The expected name is `outer`,
// except that a number which T's own conversion rejects (an integer out of range) keeps what
// was wrong with it.
template <class T>
[[noreturn, gnu::cold]] void ThrowStrictMismatch(lua_State* L, int i, TypeNameFn outer) {
    if (lua_type(L, i) == LUA_TNUMBER) {
        try {
            Convert<T>::Get(L, i);
        } catch (const ArgMismatch& e) {
            if (!e.problem.empty()) throw;
        }
    }
    ThrowMismatch(i, outer);
}

// The value at i as T, only when it has T's Lua type (Is): no numeric strings, as for optional
// values, table elements and callback results.
template <class T>
decltype(auto) GetStrict(lua_State* L, int i, TypeNameFn outer) {
    if (!Convert<T>::Is(L, i)) ThrowStrictMismatch<T>(L, i, outer);
    return Convert<T>::Get(L, i);
}

// The element on top of the stack, a member of the table at `table`, converted and popped. A
// mismatch names the table.
template <class T>
T PopElement(lua_State* L, int table, TypeNameFn tableName) {
    try {
        T value = GetStrict<T>(L, -1, tableName);
        lua_pop(L, 1);
        return value;
    } catch (ArgMismatch& e) {
        lua_pop(L, 1);
        e.index = table;
        e.expected = tableName;
        throw;
    }
}

inline Registry& RegistryOf(lua_State* L) {
    return State::From(L).Classes();
}

// The registered class of T in the state of L. Cached per type: the lookup would otherwise cost
// a hash probe on every object pushed.
template <class T>
ClassInfo* FindClass(lua_State* L) {
    // One entry per type T, good while the registry's serial equals the one it was filled from.
    // Another serial forces a fresh lookup.
    struct Cache {
        std::uint64_t serial = 0;
        ClassInfo* info = nullptr;
    };
    static Cache cache;
    Registry& registry = RegistryOf(L);
    if (cache.serial == registry.Serial()) return cache.info;
    ClassInfo* info = registry.Find(TypeIdOf<T>());
    // A miss is not cached, so a class registered later is found by the next call. An entry can
    // exist without being registered, because Base<B>() asks for the entry of B before B itself
    // may have been published.
    if (!info || !info->registered) return nullptr;
    cache = {registry.Serial(), info};
    return info;
}

template <class T>
ClassInfo& RequireClass(lua_State* L) {
    if (ClassInfo* info = FindClass<T>(L)) return *info;
    throw Error("class not registered: " + CppTypeName(typeid(T)));
}

// Falls back to the C++ type name where RequireClass would throw, so that describing a signature
// or an error works for a class that is not registered.
template <class T>
std::string ClassName(const Registry& registry) {
    const ClassInfo* info = registry.Find(TypeIdOf<T>());
    return info && info->registered ? info->name : CppTypeName(typeid(T));
}

// For a polymorphic type, dynamic_cast to void gives the start of the complete object. If a second
// base lies at offset 16, a pointer to that base and a pointer to the whole object still yield the
// same cache key.
template <class T>
const void* IdentityOf(T* object) {
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void*>(object);
    else
        return object;
}

// The class to type a new userdata with: the most-derived registered class of a polymorphic
// object, so a component handed out as its base still offers the derived members.
template <class T>
std::pair<const ClassInfo*, void*> DynamicClass(lua_State* L, T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        // The object must not be null, as typeid would throw std::bad_typeid; callers push nil for
        // null before they get here.
        if (typeid(*object) != typeid(T)) {
            if (ClassInfo* info = RegistryOf(L).FindExact(typeid(*object));
                info && info->registered)
                return {info, dynamic_cast<void*>(object)};
        }
    }
    // Reached when the static type is the exact type or when the run-time type is not registered.
    // Class and pointer are returned as a pair and must stay matched: T goes with the T pointer,
    // the derived class with the address of the complete object.
    return {&RequireClass<T>(L), static_cast<void*>(object)};
}

[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowDestroyed(const Box& box) {
    throw Destroyed{box.cls->name};
}

// The object of class T (or derived) in `box`, the userdata at index (nullptr when the value
// there is none of ours); throws when it is not one or is gone.
template <class T>
T* BoxedObject(const Box* box, int index) {
    if (!box) ThrowMismatch(index, NameFn<T>());
    void* object = box->Object();
    if (!object) ThrowDestroyed(*box);
    if (box->cls->typeId == TypeIdOf<T>()) return static_cast<T*>(object);
    void* cast = box->cls->CastTo(TypeIdOf<T>(), object);
    if (!cast) ThrowMismatch(index, NameFn<T>());
    return static_cast<T*>(cast);
}

template <class T>
T* ObjectPointer(lua_State* L, int index) {
    return BoxedObject<T>(ToBox(L, index), index);
}

// Looks at the class and not at whether the object still exists. An overload is thus still chosen
// for a destroyed object, and ObjectPointer then gives the more precise error.
template <class T>
bool IsObject(lua_State* L, int index) {
    const Box* box = ToBox(L, index);
    return box && box->cls->IsA(TypeIdOf<T>());
}

// Pushes a reference without ownership, so the C++ object has to outlive its use by scripts. Null
// becomes nil.
template <class T>
void PushPointer(lua_State* L, T* object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    Registry& registry = RegistryOf(L);
    const void* identity = IdentityOf(object);
    // A suitable userdata for this object is reused, so pushing the same object again can give
    // scripts the same Lua value.
    if (PushCached(L, registry, identity, TypeIdOf<T>())) return;
    auto [cls, typed] = DynamicClass(L, object);
    NewPointerBox(L, *cls, typed);
    StoreCached(L, registry, identity);
}

template <class T>
void PushShared(lua_State* L, std::shared_ptr<T> object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    using U = std::remove_const_t<T>;
    // Constness is dropped because const T and T share one class entry; Lua sees no difference
    // between them.
    U* raw = const_cast<U*>(object.get());
    Registry& registry = RegistryOf(L);
    const void* identity = IdentityOf(raw);
    if (PushCached(L, registry, identity, TypeIdOf<U>())) return;
    auto [cls, typed] = DynamicClass(L, raw);
    // The owner is stored as shared_ptr<const void> whatever T is, so that reading it back needs
    // no knowledge of the type it was pushed as. The control block still destroys the object by
    // its original type.
    auto* box = NewBox<std::shared_ptr<const void>>(L, *cls, BoxKind::Shared, std::move(object));
    // Set apart from the owner because the two may differ: the owner can point to a base part,
    // while this pointer must match the class of the box.
    box->ptr = typed;
    StoreCached(L, registry, identity);
}

// Gives the script an object of its own, so changes made there do not reach the source value. A
// value class lives inside the userdata and gets a new one at each push; any other class goes to
// the heap and on through PushShared.
template <class T, class V>
void PushCopy(lua_State* L, V&& value) {
    static_assert(std::is_copy_constructible_v<T> || std::is_move_constructible_v<T>,
                  "a bound class passed by value must be copyable or movable");
    const ClassInfo& cls = RequireClass<T>(L);
    if (cls.isValue) {
        auto* box = NewBox<T>(L, cls, BoxKind::Value, std::forward<V>(value));
        // Pointing into the userdata is sound because Lua does not move the memory of a full
        // userdata.
        box->ptr = &box->value;
    } else {
        PushShared(L, std::make_shared<T>(std::forward<V>(value)));
    }
}

// Asks the handle for its object at the time of the call, so a box does not keep a stale address.
// The box must really be a HeldBox<H>, as the cast is unchecked.
template <class H>
void* ResolveHandle(const Box* box) {
    return HandleTraits<H>::Get(static_cast<const HeldBox<H>*>(box)->value);
}

// Used when the box is typed with a class derived from the handle's object type: the pointer must
// then be the address of the complete object and not that of the base part.
template <class H>
void* ResolveDerivedHandle(const Box* box) {
    auto* object = HandleTraits<H>::Get(static_cast<const HeldBox<H>*>(box)->value);
    return object ? dynamic_cast<void*>(object) : nullptr;
}

// One API call on the hot path. Like luaL_checkinteger, a numeric string converts; choosing
// between overloads still goes by the Lua type.
template <class V>
V CheckedInteger(lua_State* L, int index) {
    int ok = 0;
    lua_Integer v = lua_tointegerx(L, index, &ok);
    if (!ok) ThrowNotInteger(L, index, NameFn<V>(), IntegerName<V>());
    if constexpr (sizeof(V) < sizeof(lua_Integer) || std::is_unsigned_v<V>) {
        if (v < static_cast<lua_Integer>(std::numeric_limits<V>::min()) ||
            (sizeof(V) < sizeof(lua_Integer) &&
             v > static_cast<lua_Integer>(std::numeric_limits<V>::max())))
            ThrowNotInteger(L, index, NameFn<V>(), IntegerName<V>());
    }
    return static_cast<V>(v);
}

// How many Lua values a C++ result occupies. A tuple pushes its elements separately, so
// std::tuple<int, std::string> counts 2 and an empty tuple 0.
template <class T>
inline constexpr int ResultCount = 1;
template <class... A>
inline constexpr int ResultCount<std::tuple<A...>> = sizeof...(A);

}  // namespace detail

// Pushes any convertible value.
template <class V>
void Push(lua_State* L, V&& value) {
    // Decaying lets a string literal, an array of char, use the const char* conversion.
    Convert<std::decay_t<V>>::Push(L, std::forward<V>(value));
}

// Registered class objects: everything not covered by a specialisation below.
template <class T>
struct Convert {
    // Marks the generic conversion, which lets the BoundObject concept tell registered classes
    // from types with a specialisation of their own.
    static constexpr bool kObject = true;
    static bool Is(lua_State* L, int i) { return detail::IsObject<T>(L, i); }
    // Returns the object itself and not a copy, so a bound function taking T& changes what the
    // script holds.
    static T& Get(lua_State* L, int i) { return *detail::ObjectPointer<T>(L, i); }
    static void Push(lua_State* L, const T& v) { detail::PushCopy<T>(L, v); }
    static void Push(lua_State* L, T&& v) { detail::PushCopy<T>(L, std::move(v)); }
    static std::string Name(const Registry& r) { return detail::ClassName<T>(r); }
};

template <class T>
concept BoundObject = requires {
    Convert<T>::kObject;
};

// Restricted to class types, which leaves const char* to the string conversion.
template <class T>
requires std::is_class_v<T>
struct Convert<T*> {
    using U = std::remove_const_t<T>;
    // Nil stands for nullptr, but lua_isnil is false for an argument that was left out.
    static bool Is(lua_State* L, int i) { return lua_isnil(L, i) || detail::IsObject<U>(L, i); }
    static T* Get(lua_State* L, int i) {
        return lua_isnil(L, i) ? nullptr : detail::ObjectPointer<U>(L, i);
    }
    static void Push(lua_State* L, T* v) { detail::PushPointer<U>(L, const_cast<U*>(v)); }
    static std::string Name(const Registry& r) { return detail::ClassName<U>(r); }
};

template <class T>
struct Convert<std::shared_ptr<T>> {
    using U = std::remove_const_t<T>;
    // Requires a Shared box: a plain pointer, value or handle box holds no shared_ptr whose
    // ownership could be joined.
    static bool Is(lua_State* L, int i) {
        const detail::Box* box = detail::ToBox(L, i);
        return lua_isnil(L, i) || (box && box->kind == detail::BoxKind::Shared &&
                                   box->cls->IsA(detail::TypeIdOf<U>()));
    }
    static std::shared_ptr<T> Get(lua_State* L, int i) {
        if (lua_isnil(L, i)) return nullptr;
        // Runs before the box is used directly, since it throws if there is no box, if its class
        // does not fit or if the object is gone.
        U* object = detail::ObjectPointer<U>(L, i);
        const detail::Box* box = detail::ToBox(L, i);
        if (box->kind != detail::BoxKind::Shared) throw detail::ArgMismatch{i, detail::NameFn<T>()};
        const auto& owner =
            static_cast<const detail::HeldBox<std::shared_ptr<const void>>*>(box)->value;
        // The aliasing constructor shares the stored owner's control block but points at the cast
        // object, so a pointer to a base keeps the whole object alive.
        return std::shared_ptr<T>(owner, object);
    }
    static void Push(lua_State* L, std::shared_ptr<T> v) { detail::PushShared(L, std::move(v)); }
    static std::string Name(const Registry& r) { return detail::ClassName<U>(r); }
};

template <WeakHandle H>
struct Convert<H> {
    using Traits = HandleTraits<H>;
    using Object = typename Traits::Object;

    // Nil does not convert; std::optional<H> adds that.
    static bool Is(lua_State* L, int i) { return detail::IsObject<Object>(L, i); }
    static H Get(lua_State* L, int i) {
        const detail::Box* box = detail::ToBox(L, i);
        // A box made from the same handle type gives back a copy of its handle. Any other box
        // needs FromObject to build a handle from the object pointer, and where the traits lack it
        // the call throws a mismatch even though Is accepted the class.
        if (box && box->heldType == detail::TypeIdOf<H>()) {
            if (!box->Object()) throw detail::Destroyed{box->cls->name};
            return static_cast<const detail::HeldBox<H>*>(box)->value;
        }
        if constexpr (requires(Object * o) { Traits::FromObject(o); })
            return Traits::FromObject(detail::ObjectPointer<Object>(L, i));
        else
            throw detail::ArgMismatch{i, detail::NameFn<H>()};
    }
    static void Push(lua_State* L, const H& handle) {
        Object* object = Traits::Get(handle);
        if (!object) {
            lua_pushnil(L);
            return;
        }
        Registry& registry = detail::RegistryOf(L);
        const void* identity = Identity(handle, object);
        if (detail::PushCached(L, registry, identity, detail::TypeIdOf<Object>())) return;
        auto [cls, typed] = detail::DynamicClass(L, object);
        auto* box = detail::NewBox<H>(L, *cls, detail::BoxKind::Handle, handle);
        box->resolve = &detail::ResolveHandle<H>;
        // The resolver has to agree with the class DynamicClass chose. If that is a derived class,
        // the handle's own base pointer would not match the type recorded in the box.
        if constexpr (std::is_polymorphic_v<Object>) {
            if (cls->typeId != detail::TypeIdOf<Object>())
                box->resolve = &detail::ResolveDerivedHandle<H>;
        }
        detail::StoreCached(L, registry, identity);
    }
    static std::string Name(const Registry& r) { return detail::ClassName<Object>(r); }

  private:
    // Traits may supply their own key for the cache; otherwise the address of the object serves,
    // as for pointers.
    static const void* Identity(const H& handle, Object* object) {
        if constexpr (requires { Traits::Identity(handle); })
            return Traits::Identity(handle);
        else
            return detail::IdentityOf(object);
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Convert<T> {
    static bool Is(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TNUMBER) return false;
        try {
            Get(L, i);
            return true;
        } catch (const detail::ArgMismatch&) {
            return false;
        }
    }
    static T Get(lua_State* L, int i) {
        if constexpr (std::is_same_v<T, std::uint64_t>) {
            if (lua_type(L, i) == LUA_TNUMBER && !lua_isinteger(L, i)) {
                lua_Number n = lua_tonumber(L, i);
                if (n >= 0 && n < 18446744073709551616.0 && std::floor(n) == n)
                    return static_cast<T>(n);
                detail::ThrowNotInteger(L, i, &Name, "uint64");
            }
        }
        return detail::CheckedInteger<T>(L, i);
    }
    static void Push(lua_State* L, T v) {
        if constexpr (std::is_same_v<T, std::uint64_t>) {
            if (v > static_cast<std::uint64_t>(std::numeric_limits<lua_Integer>::max())) {
                lua_pushnumber(L, static_cast<lua_Number>(v));
                return;
            }
        }
        lua_pushinteger(L, static_cast<lua_Integer>(v));
    }
    static std::string Name(const Registry&) { return "integer"; }
};

template <class T>
requires std::is_floating_point_v<T>
struct Convert<T> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Get(lua_State* L, int i) {
        int ok = 0;
        lua_Number v = lua_tonumberx(L, i, &ok);
        if (!ok) detail::ThrowMismatch(i, &Name);
        return static_cast<T>(v);
    }
    // A float widens exactly, so 0.1f shows in Lua as about 0.100000001.
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static std::string Name(const Registry&) { return "number"; }
};

template <>
struct Convert<bool> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
    static bool Get(lua_State* L, int i) {
        // Without this test Lua's truthiness would decide, where nil is false and the number 0 is
        // true.
        if (lua_type(L, i) != LUA_TBOOLEAN) throw detail::ArgMismatch{i, &Name};
        return lua_toboolean(L, i) != 0;
    }
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static std::string Name(const Registry&) { return "boolean"; }
};

template <class E>
requires std::is_enum_v<E>
struct Convert<E> {
    using Under = std::underlying_type_t<E>;
    static bool Is(lua_State* L, int i) { return Convert<Under>::Is(L, i); }
    static E Get(lua_State* L, int i) {
        Under value = detail::GetStrict<Under>(L, i, &Name);
        if (!State::From(L).Classes().IsEnumValue(detail::TypeIdOf<E>(), value))
            detail::ThrowNotEnumValue(L, i, &Name);
        return static_cast<E>(value);
    }
    static void Push(lua_State* L, E v) { Convert<Under>::Push(L, static_cast<Under>(v)); }
    static std::string Name(const Registry& r) {
        const std::string* name = r.EnumName(detail::TypeIdOf<E>());
        return name ? *name : "integer";
    }
};

// Strings: only Lua strings convert (a number is not silently turned into text).
struct StringConvertBase {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string_view View(lua_State* L, int i, detail::TypeNameFn name) {
        // Must come before lua_tolstring, which would otherwise convert a number to a string in
        // place and change the caller's stack.
        if (lua_type(L, i) != LUA_TSTRING) throw detail::ArgMismatch{i, name};
        size_t size = 0;
        const char* data = lua_tolstring(L, i, &size);
        return {data, size};
    }
    // Lua makes its own copy, so the source buffer may be released afterwards.
    static void PushBytes(lua_State* L, const void* data, size_t size) {
        lua_pushlstring(L, static_cast<const char*>(data), size);
    }
    static std::string Name(const Registry&) { return "string"; }
};

template <>
struct Convert<std::string> : StringConvertBase {
    static std::string Get(lua_State* L, int i) { return std::string(View(L, i, &Name)); }
    static void Push(lua_State* L, const std::string& v) { PushBytes(L, v.data(), v.size()); }
};

// Valid while the Lua value stays on the stack: for parameters of bound functions.
template <>
struct Convert<std::string_view> : StringConvertBase {
    static std::string_view Get(lua_State* L, int i) { return View(L, i, &Name); }
    static void Push(lua_State* L, std::string_view v) { PushBytes(L, v.data(), v.size()); }
};

template <>
struct Convert<const char*> : StringConvertBase {
    // Lua ends its strings with a zero byte, so this works as a C string, though a reader stops at
    // the first embedded NUL. The pointer lasts as long as the Lua string does.
    static const char* Get(lua_State* L, int i) { return View(L, i, &Name).data(); }
    // A null pointer is pushed as nil.
    static void Push(lua_State* L, const char* v) { lua_pushstring(L, v); }
};

template <>
struct Convert<std::vector<std::byte>> : StringConvertBase {
    static std::vector<std::byte> Get(lua_State* L, int i) {
        auto view = View(L, i, &Name);
        auto* begin = reinterpret_cast<const std::byte*>(view.data());
        return {begin, begin + view.size()};
    }
    static void Push(lua_State* L, const std::vector<std::byte>& v) {
        PushBytes(L, v.data(), v.size());
    }
};

template <>
struct Convert<std::span<const std::byte>> : StringConvertBase {
    // Views Lua's own bytes without copying, so a function that keeps the data must copy it, as
    // the ByteBuffer constructor does.
    static std::span<const std::byte> Get(lua_State* L, int i) {
        auto view = View(L, i, &Name);
        return {reinterpret_cast<const std::byte*>(view.data()), view.size()};
    }
    static void Push(lua_State* L, std::span<const std::byte> v) {
        PushBytes(L, v.data(), v.size());
    }
};

template <class T>
struct Convert<std::optional<T>> {
    static constexpr bool kOptional = true;
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || Convert<T>::Is(L, i); }
    static std::optional<T> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return detail::GetStrict<T>(L, i, &Name);
    }
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v)
            lua::Push(L, *v);
        else
            lua_pushnil(L);
    }
    static std::string Name(const Registry& r) { return Convert<T>::Name(r) + "?"; }
};

// std::vector and std::list as Lua sequences (keys 1..n).
template <class C>
struct SequenceConvert {
    using Element = typename C::value_type;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static C Get(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TTABLE) throw detail::ArgMismatch{i, &Name};
        i = lua_absindex(L, i);
        C out;
        auto n = static_cast<lua_Integer>(lua_rawlen(L, i));
        for (lua_Integer k = 1; k <= n; ++k) {
            lua_rawgeti(L, i, k);
            out.push_back(detail::PopElement<Element>(L, i, &Name));
        }
        return out;
    }
    static void Push(lua_State* L, const C& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        lua_Integer k = 0;
        for (const auto& e : v) {
            lua::Push(L, e);
            lua_rawseti(L, -2, ++k);
        }
    }
    static std::string Name(const Registry& r) { return Convert<Element>::Name(r) + "[]"; }
};

template <class T, class A>
struct Convert<std::vector<T, A>> : SequenceConvert<std::vector<T, A>> {};
template <class T, class A>
struct Convert<std::list<T, A>> : SequenceConvert<std::list<T, A>> {};

// std::map and std::unordered_map as tables.
template <class M>
struct MapConvert {
    using Key = typename M::key_type;
    using Value = typename M::mapped_type;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static M Get(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TTABLE) throw detail::ArgMismatch{i, &Name};
        i = lua_absindex(L, i);
        M out;
        lua_pushnil(L);
        while (lua_next(L, i)) {
            Value value = detail::PopElement<Value>(L, i, &Name);
            // A copy of the key is converted: lua_next needs the key itself unchanged.
            lua_pushvalue(L, -1);
            Key key = detail::PopElement<Key>(L, i, &Name);
            out.emplace(std::move(key), std::move(value));
        }
        return out;
    }
    static void Push(lua_State* L, const M& v) {
        lua_createtable(L, 0, static_cast<int>(v.size()));
        for (const auto& [key, value] : v) {
            lua::Push(L, key);
            lua::Push(L, value);
            lua_rawset(L, -3);
        }
    }
    static std::string Name(const Registry& r) {
        return "table<" + Convert<Key>::Name(r) + ", " + Convert<Value>::Name(r) + ">";
    }
};

template <class K, class V, class C, class A>
struct Convert<std::map<K, V, C, A>> : MapConvert<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct Convert<std::unordered_map<K, V, H, E, A>> : MapConvert<std::unordered_map<K, V, H, E, A>> {
};

// Several results of a bound function.
template <class... T>
struct Convert<std::tuple<T...>> {
    // Pushes the elements from left to right, leaving the last on top. There is no Is or Get, so a
    // tuple cannot serve as a parameter.
    static void Push(lua_State* L, const std::tuple<T...>& v) {
        std::apply([L](const auto&... e) { (lua::Push(L, e), ...); }, v);
    }
    static std::string Name(const Registry& r) {
        // For std::tuple<int, std::string> this builds "integer, string".
        std::string out;
        ((out += (out.empty() ? "" : ", ") + Convert<std::decay_t<T>>::Name(r)), ...);
        return out;
    }
};

// Any Lua value, held by reference; nil gives an empty Ref.
template <>
struct Convert<Ref> {
    // Accepts anything, even a missing argument, so this parameter rules out no overload.
    static bool Is(lua_State*, int) { return true; }
    static Ref Get(lua_State* L, int i) { return Ref(L, i); }
    static void Push(lua_State* L, const Ref& v) { v.Push(L); }
    static std::string Name(const Registry&) { return "any"; }
};

// A Lua function, or nil for none.
template <>
struct Convert<Function> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_isfunction(L, i); }
    static Function Get(lua_State* L, int i) {
        // A table with a __call metamethod is refused, because lua_isfunction looks at the type
        // alone.
        if (!Is(L, i)) throw detail::ArgMismatch{i, &Name};
        return Function(L, i);
    }
    static void Push(lua_State* L, const Function& v) { v.Push(L); }
    static std::string Name(const Registry&) { return "function"; }
};

// Defined in lua/Table.h and lua/Callback.h; declared here so that no use can fall back to
// the object conversion by mistake.
template <>
struct Convert<Table>;
template <class R, class... A>
struct Convert<std::function<R(A...)>>;

}  // namespace lua
