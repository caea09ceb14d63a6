#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/ui/BaseEventData.h"
#include "engine/ui/UIEvent.h"
#include "lua/Call.h"
#include "lua/ClassBuilder.h"
#include "lua/Function.h"

namespace host {

namespace detail {

// Event records reach Lua as copies of their own class (a pointer event stays one), so a
// listener may keep what it was handed; other values go as they are.
template <class A>
decltype(auto) ScriptArgument(A& value) {
    if constexpr (std::is_base_of_v<engine::BaseEventData, std::remove_const_t<A>>)
        return value.Clone();
    else
        return (value);
}

}  // namespace detail

// A Lua function listening to an interface event. It keeps the function, so RemoveListener can
// find the registration again by the function's identity.
template <class... A>
class LuaEventListener {
  public:
    explicit LuaEventListener(lua::Function fn) : fn_(std::move(fn)) {}
    void operator()(A... args) const { lua::Call<void>(fn_, detail::ScriptArgument(args)...); }
    bool Holds(const lua::Function& fn) const { return fn_.SameAs(fn); }

  private:
    lua::Function fn_;
};

// Registers engine::UIEvent<A...> under `name`, constructible from scripts, with AddListener,
// RemoveListener and Invoke taking Lua functions and values. Adding one function twice makes
// two registrations; RemoveListener(f) removes every registration of f, and a function never
// added is ignored. Events of the controls derive from these: register them with
// .Base<engine::UIEvent<A...>>() and they share the members.
template <class... A>
lua::ClassBuilder<engine::UIEvent<A...>> RegisterUIEvent(lua::State& s, std::string_view name,
                                                         std::string_view summary) {
    using Event = engine::UIEvent<A...>;
    using Listener = LuaEventListener<A...>;
    auto builder = lua::Class<Event>(s, name, summary);
    builder.template Constructor<>("An event with no listeners.")
        .Method(
            "AddListener",
            [](Event& event, lua::Function fn) {
                if (fn) event.AddListener(Listener(std::move(fn)));
            },
            {"Calls f with the event's values on every Invoke, after those added before.", {"f"}})
        .Method("RemoveListener",
                [](Event& event, lua::Function fn) {
                    event.RemoveListenersIf([&fn](const typename Event::Listener& listener) {
                        const auto* lua = listener.template target<Listener>();
                        return lua && lua->Holds(fn);
                    });
                },
                {"Removes every registration of this very function; others are ignored.", {"f"}})
        .Method("RemoveAllListeners", &Event::RemoveAllListeners,
                "Removes every listener, the host's too.")
        .Method(
            "Invoke", [](Event& event, A... args) { event.Invoke(std::forward<A>(args)...); },
            sizeof...(A) == 0 ? lua::Doc("Calls every listener.")
                              : lua::Doc{"Calls every listener with the value.", {"value"}})
        .Property("listenerCount", &Event::listenerCount, "How many listeners are registered.");
    return builder;
}

}  // namespace host
