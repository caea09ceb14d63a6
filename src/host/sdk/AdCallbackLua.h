#pragma once

#include <functional>
#include <string_view>

#include "host/sdk/AdCallback.h"
#include "lua/Lua.h"

namespace host {

// An ad component's callback field as a script field: a Lua function or nil.
template <class T, class Sig>
void AdCallbackField(lua::ClassBuilder<T>& c, std::string_view name, AdCallback<Sig> T::*field,
                     const lua::Doc& doc) {
    c.Property(
        name, [field](const T& self) { return (self.*field).Get(); },
        [field](T& self, std::function<Sig> fn) { self.*field = std::move(fn); }, doc);
}

}  // namespace host
