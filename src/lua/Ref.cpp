/*
 * Ties a registry reference to shared ownership: the constructor stores the value and wraps its
 * number in a Slot, and the last Ref to drop the Slot releases it through the anchor, which the
 * Slot keeps alive until then.
 */
#include "lua/Ref.h"

#include "lua/Anchor.h"
#include "lua/State.h"

namespace lua {

struct Ref::Slot {
    Slot(std::shared_ptr<detail::Anchor> a, int r, int t) : anchor(std::move(a)), ref(r), type(t) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { anchor->Release(ref); }

    std::shared_ptr<detail::Anchor> anchor;
    int ref;
    int type;
};

Ref::Ref(lua_State* L, int index) {
    int type = lua_type(L, index);
    if (type == LUA_TNIL || type == LUA_TNONE) return;
    // luaL_ref pops what it stores, so a copy is pushed to leave the caller's stack unchanged.
    lua_pushvalue(L, index);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    slot_ = std::make_shared<Slot>(State::From(L).SharedAnchor(), ref, type);
    ref_ = ref;
    anchor_ = slot_->anchor.get();
}

int Ref::Type() const {
    return slot_ ? slot_->type : LUA_TNIL;
}

bool Ref::SameAs(const Ref& other) const {
    if (slot_ == other.slot_) return true;
    if (!slot_ || !other.slot_) return false;
    if (!slot_->anchor->Enter("Ref.SameAs")) return false;
    lua_State* L = slot_->anchor->L();
    // Both numbers are read in one registry, so the two Refs must come from the same state.
    Push(L);
    other.Push(L);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

lua_State* Ref::MainThread() const {
    return slot_ ? slot_->anchor->L() : nullptr;
}

}  // namespace lua
