#pragma once

#include <optional>
#include <string_view>

#include "lua/Anchor.h"
#include "lua/Call.h"
#include "lua/Convert.h"
#include "lua/Ref.h"

namespace lua {

// A reference known to hold a Lua table (or nothing). Reads and writes are raw (no
// metamethods, so nothing can raise from here) and happen on the main thread only.
class Table : public Ref {
  public:
    Table() = default;
    Table(lua_State* L, int index) : Ref(L, index) {}

    // The value under `key` if it converts to T.
    template <class T, class K>
    std::optional<T> Get(const K& key) const {
        lua_State* L = Enter("Table.Get");
        if (!L) return std::nullopt;
        PushEntry(L, key);
        std::optional<T> out;
        try {
            if (Convert<T>::Is(L, -1) && !lua_isnil(L, -1)) out = Convert<T>::Get(L, -1);
        } catch (...) {
        }
        lua_pop(L, 2);
        return out;
    }

    template <class K, class V>
    void Set(const K& key, const V& value) const {
        lua_State* L = Enter("Table.Set");
        if (!L) return;
        int top = lua_gettop(L);
        try {
            Push(L);
            lua::Push(L, key);
            lua::Push(L, value);
            lua_rawset(L, -3);
        } catch (const std::exception& e) {
            detail::LogRefused("Table.Set", e.what());
        }
        lua_settop(L, top);
    }

    // The raw length (the border of the sequence part).
    size_t Length() const {
        lua_State* L = Enter("Table.Length");
        if (!L) return 0;
        Push(L);
        size_t n = lua_rawlen(L, -1);
        lua_pop(L, 1);
        return n;
    }

  private:
    lua_State* Enter(std::string_view what) const {
        return Anchor() && Anchor()->Enter(what) ? MainThread() : nullptr;
    }
    template <class K>
    void PushEntry(lua_State* L, const K& key) const {
        Ref::Push(L);
        lua::Push(L, key);
        lua_rawget(L, -2);
    }
};

template <>
struct Convert<Table> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_istable(L, i); }
    static Table Get(lua_State* L, int i) {
        if (!Is(L, i)) throw detail::ArgMismatch{i, &Name};
        return Table(L, i);
    }
    static void Push(lua_State* L, const Table& v) { v.Push(L); }
    static std::string Name(const Registry&) { return "table"; }
};

}  // namespace lua
