#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "lua/Accessors.h"
#include "lua/ApiDescription.h"
#include "lua/Invoke.h"
#include "lua/Registry.h"
#include "lua/State.h"

namespace lua {

// Registers the C++ class T under a script name ("XRes", "Updater.UpdateStage",
// "Engine.Vector3"). Value classes (kValue) are copied into their userdata; other classes are
// made and copied by shared ownership. Every call records the member in the API description.
//
// Scripts see: static members on the class table (dot), instance members on objects (colon),
// fields and properties as fields, constructors by calling the class table.
//
// Every registration takes a trailing lua::Doc: one line about the member and the names of its
// parameters, which the API annotations show.
template <class T, bool kValue = false>
class ClassBuilder {
  public:
    ClassBuilder(State& state, std::string_view name, std::string_view summary = {})
        : state_(state),
          registry_(state.Classes()),
          info_(registry_.Info(detail::TypeIdOf<T>(), typeid(T))) {
        registry_.Publish(info_, name, kValue);
        api_ = &registry_.Api().Class(name, false);
        if (!summary.empty()) api_->summary = std::string(summary);
        info_.api = api_;
    }

    // A constructor T(A...); several make overloads.
    template <class... A>
    ClassBuilder& Constructor(const Doc& doc = {}) {
        // Braces for aggregates: clang before 16 cannot build them from parentheses.
        if constexpr (kValue && std::is_aggregate_v<T>)
            return Factory([](A... a) { return T{std::forward<A>(a)...}; }, doc);
        else if constexpr (kValue)
            return Factory([](A... a) { return T(std::forward<A>(a)...); }, doc);
        else
            return Factory([](A... a) { return std::make_shared<T>(std::forward<A>(a)...); }, doc);
    }

    // A constructor made by any callable: its result is what the call of the class returns.
    template <class F>
    ClassBuilder& Factory(F f, const Doc& doc = {}) {
        using B = detail::BinderOf<F>;
        Add<B>(MemberKind::Constructor, "__call", 2, false, std::move(f), doc);
        return *this;
    }

    // A static function, called as Class.Name(...).
    template <class F>
    ClassBuilder& Static(std::string_view name, F f, const Doc& doc = {}) {
        using B = detail::BinderOf<F>;
        Add<B>(MemberKind::StaticFunction, name, 1, false, std::move(f), doc);
        return *this;
    }

    // A function that reads the Lua stack itself; C++ exceptions it throws become Lua errors.
    // Sig declares what it takes and gives for the annotations, as a function type.
    template <class Sig>
    ClassBuilder& StaticRaw(std::string_view name, lua_CFunction f, const Doc& doc) {
        api_->AddOverload(name, MemberKind::StaticFunction, detail::RawApi<Sig>::Make(), doc);
        lua_State* L = state_.L();
        lua_rawgeti(L, LUA_REGISTRYINDEX, info_.classTable);
        lua_pushlstring(L, name.data(), name.size());
        detail::PushRawFunction(L, f);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        return *this;
    }

    // An instance method, called as object:Name(...): a member function, or a callable whose
    // first parameter is the object.
    template <class F>
    ClassBuilder& Method(std::string_view name, F f, const Doc& doc = {}) {
        using B = detail::BinderOf<F, T>;
        Add<B>(MemberKind::Method, name, 1, true, std::move(f), doc);
        return *this;
    }

    // A metamethod of the instances ("__add", "__tostring", "__lt", ...).
    template <class F>
    ClassBuilder& Meta(std::string_view name, F f) {
        using B = detail::BinderOf<F>;
        detail::OverloadSet& set = Add<B>(MemberKind::MetaMethod, name, 1, false, std::move(f), {});
        // Lua passes the operand twice to unary metamethods.
        if (name == "__unm" || name == "__len" || name == "__bnot") set.maxLuaArgs = 1;
        return *this;
    }

    // __eq by T::operator==.
    ClassBuilder& Equality() {
        lua_State* L = state_.L();
        lua_rawgeti(L, LUA_REGISTRYINDEX, info_.metatable);
        detail::PushRawFunction(L, &detail::EqualityMeta<T>);
        lua_setfield(L, -2, "__eq");
        lua_pop(L, 1);
        ApiMember& m = api_->Member("__eq", MemberKind::MetaMethod);
        m.overloads.push_back(
            {{detail::NameFn<T>(), detail::NameFn<T>()}, detail::NameFn<bool>(), {}, {}});
        return *this;
    }

    // A data member read and written as a field. Values are copied in and out.
    template <class M, class C>
    ClassBuilder& Field(std::string_view name, M C::*member, Access access, const Doc& doc = {}) {
        auto get = [member](const T& self) -> const M& { return self.*member; };
        if constexpr (std::is_const_v<M>)
            return Accessors<false>(name, get, nullptr, doc);
        else
            return ByAccess<false>(
                name, access, get, [member](T& self, const M& v) { self.*member = v; }, doc);
    }
    template <class M, class C>
    ClassBuilder& Field(std::string_view name, M C::*member, const Doc& doc = {}) {
        return Field(name, member, ReadWrite, doc);
    }

    // A property by accessors: a getter (member function, or callable taking the object) and a
    // setter taking the new value; pass nullptr for the getter to make it write-only, leave the
    // setter out to make it read-only.
    template <class G, class S = std::nullptr_t>
    requires(!std::is_convertible_v<S, Doc> || std::is_null_pointer_v<S>)
        ClassBuilder& Property(std::string_view name, G get, S set = nullptr, const Doc& doc = {}) {
        return Accessors<false>(name, std::move(get), std::move(set), doc);
    }
    template <class G>
    ClassBuilder& Property(std::string_view name, G get, const Doc& doc) {
        return Accessors<false>(name, std::move(get), nullptr, doc);
    }

    // A static variable read and written as a field of the class table.
    template <class M>
    ClassBuilder& StaticField(std::string_view name, M* variable, Access access,
                              const Doc& doc = {}) {
        auto get = [variable]() -> const M& { return *variable; };
        if constexpr (std::is_const_v<M>)
            return Accessors<true>(name, get, nullptr, doc);
        else
            return ByAccess<true>(
                name, access, get, [variable](const M& v) { *variable = v; }, doc);
    }
    template <class M>
    ClassBuilder& StaticField(std::string_view name, M* variable, const Doc& doc = {}) {
        return StaticField(name, variable, ReadWrite, doc);
    }

    // A static property by accessors (a getter with no parameter, a setter with one).
    template <class G, class S = std::nullptr_t>
    requires(!std::is_convertible_v<S, Doc> ||
             std::is_null_pointer_v<S>) ClassBuilder& StaticProperty(std::string_view name, G get,
                                                                     S set = nullptr,
                                                                     const Doc& doc = {}) {
        return Accessors<true>(name, std::move(get), std::move(set), doc);
    }
    template <class G>
    ClassBuilder& StaticProperty(std::string_view name, G get, const Doc& doc) {
        return Accessors<true>(name, std::move(get), nullptr, doc);
    }

    // A read-only value, reachable on the class table and on instances. It lives beside the
    // static properties, not in the class table itself, so a write reaches __newindex and is
    // refused instead of replacing the class's copy.
    template <class V>
    ClassBuilder& Constant(std::string_view name, const V& value, const Doc& doc = {}) {
        lua_State* L = state_.L();
        for (int table : {info_.statics, info_.members}) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, table);
            lua_pushlstring(L, name.data(), name.size());
            Push(L, value);
            lua_rawset(L, -3);
            lua_pop(L, 1);
        }
        registry_.MembersChanged();
        ApiMember& m = api_->Member(name, MemberKind::Constant);
        m.type = detail::NameFn<V>();
        m.access = Access::ReadOnly;
        m.Describe(doc);
        return *this;
    }

    // B's members become reachable from T, and a T passes where a B is expected. B may be
    // registered before or after T.
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base class of T");
        registry_.AddBase(info_, registry_.Info(detail::TypeIdOf<B>(), typeid(B)), &Upcast<B>);
        api_->bases.push_back(detail::NameFn<B>());
        return *this;
    }

  private:
    template <class B>
    static void* Upcast(void* p) {
        return static_cast<B*>(static_cast<T*>(p));
    }

    template <bool kStatic, class G, class S>
    ClassBuilder& ByAccess(std::string_view name, Access access, G get, S set, const Doc& doc) {
        if (access == Access::ReadOnly) return Accessors<kStatic>(name, get, nullptr, doc);
        if (access == Access::WriteOnly) return Accessors<kStatic>(name, nullptr, set, doc);
        return Accessors<kStatic>(name, get, set, doc);
    }

    // Records a property with its accessors (nullptr for a missing one) in the statics or the
    // members table, and in the API description.
    template <bool kStatic, class G, class S>
    ClassBuilder& Accessors(std::string_view name, G get, S set, const Doc& doc) {
        detail::Property& p = NewProperty(name, kStatic ? info_.statics : info_.members);
        ApiMember& m = api_->Member(name, kStatic ? MemberKind::StaticField : MemberKind::Field);
        if constexpr (!std::is_null_pointer_v<G>) {
            p.getter = registry_.Keep(std::move(get));
            if constexpr (kStatic) {
                p.get = &detail::GetStatic<G>;
                m.type = detail::NameFn<decltype(std::invoke(std::declval<G&>()))>();
            } else {
                p.get = &detail::GetMember<T, G>;
                m.type =
                    detail::NameFn<decltype(std::invoke(std::declval<G&>(), std::declval<T&>()))>();
            }
        }
        if constexpr (!std::is_null_pointer_v<S>) {
            p.setter = registry_.Keep(std::move(set));
            if constexpr (kStatic)
                p.set = &detail::SetStatic<S>;
            else
                p.set = &detail::SetMember<T, S>;
            using V = typename detail::LastParam<typename detail::Signature<S>::Params>::Type;
            if (!m.type) m.type = detail::NameFn<V>();
        }
        m.access = AccessOf<G, S>();
        m.Describe(doc);
        return *this;
    }

    template <class G, class S>
    static constexpr Access AccessOf() {
        if constexpr (std::is_null_pointer_v<G>)
            return Access::WriteOnly;
        else if constexpr (std::is_null_pointer_v<S>)
            return Access::ReadOnly;
        else
            return Access::ReadWrite;
    }

    // Adds an overload to the member's set, making the set and its Lua closure on first use.
    template <class B, class F>
    detail::OverloadSet& Add(MemberKind kind, std::string_view name, int first, bool method, F f,
                             const Doc& doc) {
        // Described first: a description that does not fit refuses the member before scripts
        // can reach it.
        api_->AddOverload(name, kind, B::Api(method), doc);
        std::string key = std::to_string(static_cast<int>(kind)) + ":" + std::string(name);
        detail::OverloadSet*& set = info_.overloads[key];
        if (!set) {
            set = &registry_.NewOverloadSet(info_.name + "." + std::string(name), first, method);
            PushClosure(kind, name, *set);
        }
        set->list.push_back(B::Make(registry_.Keep(std::move(f))));
        return *set;
    }

    void PushClosure(MemberKind kind, std::string_view name, detail::OverloadSet& set) {
        lua_State* L = state_.L();
        switch (kind) {
            case MemberKind::Constructor:
                lua_rawgeti(L, LUA_REGISTRYINDEX, info_.classTable);
                lua_getmetatable(L, -1);
                lua_remove(L, -2);
                break;
            case MemberKind::Method:
                lua_rawgeti(L, LUA_REGISTRYINDEX, info_.members);
                break;
            case MemberKind::MetaMethod:
                lua_rawgeti(L, LUA_REGISTRYINDEX, info_.metatable);
                break;
            default:
                lua_rawgeti(L, LUA_REGISTRYINDEX, info_.classTable);
                break;
        }
        lua_pushlstring(L, name.data(), name.size());
        lua_pushlightuserdata(L, &set);
        lua_pushcclosure(L, detail::Dispatch, 1);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }

    detail::Property& NewProperty(std::string_view name, int table) {
        detail::Property& p = registry_.NewProperty(info_.name + "." + std::string(name));
        lua_State* L = state_.L();
        lua_rawgeti(L, LUA_REGISTRYINDEX, table);
        lua_pushlstring(L, name.data(), name.size());
        lua_pushlightuserdata(L, &p);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        return p;
    }

    State& state_;
    Registry& registry_;
    detail::ClassInfo& info_;
    ApiClass* api_;
};

template <class T>
ClassBuilder<T, false> Class(State& state, std::string_view name, std::string_view summary = {}) {
    return ClassBuilder<T, false>(state, name, summary);
}

template <class T>
ClassBuilder<T, true> ValueClass(State& state, std::string_view name,
                                 std::string_view summary = {}) {
    return ClassBuilder<T, true>(state, name, summary);
}

}  // namespace lua
