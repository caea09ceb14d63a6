#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <lua.hpp>

namespace lua::detail {

struct Property;

// The instance properties of one class by the address of their key string, so that a write
// reaches its property without a table lookup through the class chain. Lua interns short
// strings, so every "position" a script writes is the same string; each cached key is held in
// the Lua registry, so while its entry lives no other string can take its address. The entries
// are dropped when the registry's member revision moves (a member added or a base linked).
class PropertyCache {
  public:
    explicit PropertyCache(const std::uint64_t* revision) : revision_(revision) {}

    const Property* Find(const char* key) const {
        if (seen_ != *revision_ || slots_.empty()) return nullptr;
        for (std::size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].key == key) return slots_[i].property;
            if (!slots_[i].key) return nullptr;
        }
    }

    // Records what the class lookup found for the string `key` (length `length`) at `index`.
    void Add(lua_State* L, int index, const char* key, std::size_t length, const Property& p);

  private:
    struct Slot {
        const char* key = nullptr;
        const Property* property = nullptr;
        int ref = LUA_NOREF;
    };

    std::size_t SlotOf(const char* key) const {
        auto bits = reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(bits >> 40) & (slots_.size() - 1);
    }
    void Clear(lua_State* L);
    void Grow();
    void Insert(const Slot& slot);

    const std::uint64_t* revision_;
    std::uint64_t seen_ = 0;
    std::size_t count_ = 0;
    std::vector<Slot> slots_;
};

}  // namespace lua::detail
