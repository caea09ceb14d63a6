#pragma once

#include <type_traits>

namespace lua::detail {

template <class... T>
struct TypeList {};

// Result and parameter types of a callable. A member function's object comes first, as the
// reference std::invoke expects.
template <class F>
struct Signature;

template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    using Params = TypeList<A...>;
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> {
    using Result = R;
    using Params = TypeList<C&, A...>;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> {
    using Result = R;
    using Params = TypeList<const C&, A...>;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...) const> {};

template <class F>
struct CallOperator;
template <class R, class C, class... A>
struct CallOperator<R (C::*)(A...)> {
    using Result = R;
    using Params = TypeList<A...>;
};
template <class R, class C, class... A>
struct CallOperator<R (C::*)(A...) const> : CallOperator<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct CallOperator<R (C::*)(A...) noexcept> : CallOperator<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct CallOperator<R (C::*)(A...) const noexcept> : CallOperator<R (C::*)(A...)> {};

// Lambdas and other function objects.
template <class F>
requires requires {
    &F::operator();
}
struct Signature<F> : CallOperator<decltype(&F::operator())> {};

// A method's object parameter retyped to the class being registered, so that members inherited
// from an unregistered C++ base are still called on the registered class.
template <class T, class Params>
struct SelfAs {
    using Type = Params;
};
template <class T, class C, class... A>
requires(std::is_base_of_v<std::remove_cv_t<C>, T>) struct SelfAs<T, TypeList<C&, A...>> {
    using Type = TypeList<std::conditional_t<std::is_const_v<C>, const T&, T&>, A...>;
};

}  // namespace lua::detail
