#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "lua/Call.h"
#include "lua/ClassBuilder.h"
#include "lua/Function.h"

namespace lua {

// An event whose listeners are Lua functions: the shape of the engine's interface events that
// carry a value. Listeners are called in the order added, each through lua::Call (an error in
// one is logged and the next still runs). Removal compares functions by identity.
template <class... A>
class Event {
  public:
    void AddListener(Function listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    // Removes every registration of this very function.
    void RemoveListener(const Function& listener) {
        std::erase_if(listeners_, [&](const Function& f) { return f.SameAs(listener); });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    // Listeners added or removed by a listener take effect from the next Invoke.
    void Invoke(A... args) const {
        std::vector<Function> snapshot = listeners_;
        for (const Function& f : snapshot)
            Call<void>(f, args...);
    }

    // Registers this event type under a script name, constructible from scripts.
    static void Register(State& state, std::string_view name) {
        Class<Event>(state, name)
            .template Constructor<>()
            .Method("AddListener", &Event::AddListener)
            .Method("RemoveListener", &Event::RemoveListener)
            .Method("RemoveAllListeners", &Event::RemoveAllListeners)
            .Method("Invoke", &Event::Invoke);
    }

  private:
    std::vector<Function> listeners_;
};

}  // namespace lua
