#pragma once

#include <type_traits>

namespace lua::detail {

// A per-type address: cheaper to compare than std::type_index on every argument conversion.
using TypeId = const void*;

template <class T>
struct TypeTag {
    static constexpr char id = 0;
};

template <class T>
constexpr TypeId TypeIdOf() {
    return &TypeTag<std::remove_cv_t<T>>::id;
}

}  // namespace lua::detail
