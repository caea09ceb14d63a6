#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// The slots behind weak handles: each live object owns a slot, and the slot's generation moves on
// when the object is deleted, so a stale handle resolves to nullptr. Main thread only.
class ObjectTable {
  public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    // The object in `slot` if it still has `generation`, else nullptr.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        const std::vector<Slot>& slots = Slots();
        if (slot >= slots.size()) return nullptr;
        const Slot& s = slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static void Register(Object* object, uint32_t& slot, uint32_t& generation);
    static void Release(uint32_t slot);
    static size_t LiveCount();

  private:
    static std::vector<Slot>& Slots();
};

}  // namespace engine
