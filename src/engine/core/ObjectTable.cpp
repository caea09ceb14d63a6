/*
 * Lends slots to objects and reuses the most recently released one first, with generations telling
 * successive owners apart.
 */
#include "engine/core/ObjectTable.h"

namespace engine {

namespace {

std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

size_t& Live() {
    static size_t live = 0;
    return live;
}

}  // namespace

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

void ObjectTable::Register(Object* object, uint32_t& slot, uint32_t& generation) {
    std::vector<Slot>& slots = Slots();
    std::vector<uint32_t>& free = FreeSlots();
    if (free.empty()) {
        // A fresh slot starts at generation 1, so a default Ref, with generation 0, does not match
        // it.
        slots.push_back({});
        slot = static_cast<uint32_t>(slots.size() - 1);
    } else {
        slot = free.back();
        free.pop_back();
    }
    slots[slot].object = object;
    generation = slots[slot].generation;
    ++Live();
}

void ObjectTable::Release(uint32_t slot) {
    Slot& s = Slots()[slot];
    s.object = nullptr;
    // If slot 3 was lent at generation 1, it moves to 2, and an old handle (3, 1) fails even after
    // reuse.
    ++s.generation;
    FreeSlots().push_back(slot);
    --Live();
}

size_t ObjectTable::LiveCount() {
    return Live();
}

}  // namespace engine
