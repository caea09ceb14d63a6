#include "lua/PropertyCache.h"

#include <new>

namespace lua::detail {

namespace {

// Longer strings are not interned: each occurrence would be a new key.
constexpr std::size_t kShortString = 40;
// More keys than any class has properties; past this, writes take the table lookup.
constexpr std::size_t kMaxEntries = 256;

}  // namespace

void PropertyCache::Add(lua_State* L, int index, const char* key, std::size_t length,
                        const Property& p) {
    if (seen_ != *revision_) Clear(L);
    if (length > kShortString || count_ >= kMaxEntries) return;
    // This runs inside a Lua metamethod, where no exception may pass: without room, the write
    // simply stays uncached.
    try {
        if (2 * (count_ + 1) > slots_.size()) Grow();
    } catch (const std::bad_alloc&) {
        return;
    }
    lua_pushvalue(L, index);
    Insert({key, &p, luaL_ref(L, LUA_REGISTRYINDEX)});
    ++count_;
}

void PropertyCache::Clear(lua_State* L) {
    for (const Slot& slot : slots_) {
        if (slot.key) luaL_unref(L, LUA_REGISTRYINDEX, slot.ref);
    }
    slots_.clear();
    count_ = 0;
    seen_ = *revision_;
}

void PropertyCache::Grow() {
    std::vector<Slot> old(slots_.empty() ? 8 : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.key) Insert(slot);
    }
}

void PropertyCache::Insert(const Slot& slot) {
    std::size_t i = SlotOf(slot.key);
    while (slots_[i].key)
        i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
}

}  // namespace lua::detail
