#pragma once

#include <memory>

#include <lua.hpp>

namespace lua {

namespace detail {
class Anchor;
}

// A reference to a Lua value in the registry, released when the last copy goes.
// Copies share one registry slot: copying touches no Lua state, so callbacks holding a Ref can be
// copied and dropped on any thread. A slot dropped off the main thread is freed there later.
class Ref {
  public:
    Ref() = default;
    // References the value at `index` of L (any thread of the state); nil gives an empty Ref.
    Ref(lua_State* L, int index);

    bool Empty() const { return slot_ == nullptr; }
    explicit operator bool() const { return !Empty(); }
    // The Lua type of the value (LUA_TNIL when empty); known without touching Lua.
    int Type() const;

    // Pushes the value (nil when empty) onto L, which must belong to the same state.
    void Push(lua_State* L) const {
        if (slot_)
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
        else
            lua_pushnil(L);
    }
    // Raw equality (function identity for functions). Main thread only; false when refused.
    bool SameAs(const Ref& other) const;

    // The state's main thread, or nullptr when empty.
    lua_State* MainThread() const;
    detail::Anchor* Anchor() const { return anchor_; }

  private:
    struct Slot;
    std::shared_ptr<Slot> slot_;
    // Copies of the slot's fields, so pushing and calling need no indirection.
    int ref_ = LUA_NOREF;
    detail::Anchor* anchor_ = nullptr;
};

}  // namespace lua
