#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "lua/Signature.h"

namespace lua {

namespace detail {

template <class F, class R, class... A>
auto LoggedCall(std::string name, F f, detail::TypeList<A...>) {
    return [name = std::move(name), f = std::move(f)](A... args) -> R {
        try {
            return std::invoke(f, std::forward<A>(args)...);
        } catch (const std::exception& e) {
            engine::Log::Error("{0}: {1}", name, e.what());
            throw;
        }
    };
}

}  // namespace detail

// `f` for export under the script name `name` ("GUtility.UnZipFile"): a failure is written to
// the log at error level with what went wrong, then reaches the script as a Lua error.
template <class F>
auto LoggedExport(std::string name, F f) {
    using S = detail::Signature<F>;
    return detail::LoggedCall<F, typename S::Result>(std::move(name), std::move(f),
                                                     typename S::Params{});
}

}  // namespace lua
