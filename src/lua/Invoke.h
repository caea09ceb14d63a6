#pragma once

#include <functional>
#include <utility>

#include "lua/ApiDescription.h"
#include "lua/Convert.h"
#include "lua/Overload.h"
#include "lua/Signature.h"
#include "lua/StackGuard.h"

namespace lua::detail {

template <class P>
decltype(auto) GetArg(lua_State* L, int index) {
    return Convert<std::remove_cvref_t<P>>::Get(L, index);
}

template <class P>
constexpr bool kOmittable = requires {
    Convert<std::remove_cvref_t<P>>::kOptional;
};

// Parameters that can be left out: the trailing run of optional ones.
template <class... P>
constexpr int MinArgs() {
    constexpr bool omittable[] = {kOmittable<P>..., false};
    int n = static_cast<int>(sizeof...(P));
    while (n > 0 && omittable[n - 1])
        --n;
    return n;
}

// A result returned as a mutable reference to an object is referenced, not copied.
template <class R, class V>
void PushResult(lua_State* L, V&& value) {
    using T = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>> &&
                  BoundObject<T>)
        PushPointer<T>(L, &value);
    else
        Push(L, std::forward<V>(value));
}

template <class R>
constexpr int PushedCount() {
    if constexpr (std::is_void_v<R>)
        return 0;
    else
        return ResultCount<std::decay_t<R>>;
}

template <class R>
TypeNameFn ResultName() {
    if constexpr (std::is_void_v<R>)
        return nullptr;
    else
        return NameFn<R>();
}

// The API form of a function that reads the Lua stack itself, declared as a function type:
// std::tuple<bool, int>(std::string, std::optional<int>).
template <class Sig>
struct RawApi;
template <class R, class... A>
struct RawApi<R(A...)> {
    static ApiSignature Make() { return ApiSignature{{NameFn<A>()...}, ResultName<R>(), {}, {}}; }
};

// The overload of one callable F with parameters P... (the object first for methods).
template <class F, class R, class... P>
struct Binder {
    static constexpr int kMin = MinArgs<P...>();
    static constexpr int kMax = static_cast<int>(sizeof...(P));

    static bool Match(lua_State* L, int first, int nargs) {
        return MatchEach(L, first, nargs, std::index_sequence_for<P...>{});
    }

    static int Invoke(lua_State* L, const OverloadSet& set, const Overload& self) noexcept {
        try {
            int nargs = lua_gettop(L) - set.first + 1;
            if (nargs < kMin || nargs > kMax) return set.ArgCountError(L, self, nargs);
            StackGuard guard(L);
            int n = Call(L, *static_cast<F*>(self.fn), set.first, std::index_sequence_for<P...>{});
            guard.Expect(n);
            return n;
        } catch (...) {
            return set.CurrentExceptionError(L);
        }
    }

    static Overload Make(F* fn) {
        return Overload{&Match, &Invoke, fn, kMin, kMax, {NameFn<P>()...}};
    }

    static ApiSignature Api(bool skipSelf) {
        ApiSignature s{{NameFn<P>()...}, ResultName<R>(), {}, {}};
        if (skipSelf && !s.params.empty()) s.params.erase(s.params.begin());
        return s;
    }

  private:
    template <size_t... I>
    static bool MatchEach([[maybe_unused]] lua_State* L, [[maybe_unused]] int first,
                          [[maybe_unused]] int nargs, std::index_sequence<I...>) {
        return ((static_cast<int>(I) >= nargs ||
                 Convert<std::remove_cvref_t<P>>::Is(L, first + static_cast<int>(I))) &&
                ...);
    }

    // Converted arguments are temporaries of this one expression: a failed conversion destroys
    // the ones already made while the exception unwinds, before any Lua error is raised.
    template <size_t... I>
    static int Call(lua_State* L, F& f, [[maybe_unused]] int first, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(f, GetArg<P>(L, first + static_cast<int>(I))...);
        } else {
            PushResult<R>(L, std::invoke(f, GetArg<P>(L, first + static_cast<int>(I))...));
        }
        return PushedCount<R>();
    }
};

template <class F, class R, class Params>
struct BinderFor;
template <class F, class R, class... P>
struct BinderFor<F, R, TypeList<P...>> {
    using Type = Binder<F, R, P...>;
};

// The binder of F with its parameters as Signature gives them, or with the object retyped to T.
template <class F, class T = void>
using BinderOf = typename BinderFor<
    F, typename Signature<F>::Result,
    std::conditional_t<std::is_void_v<T>, typename Signature<F>::Params,
                       typename SelfAs<T, typename Signature<F>::Params>::Type>>::Type;

}  // namespace lua::detail
