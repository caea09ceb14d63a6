#pragma once

#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

namespace engine {

// Thrown when code dereferences a handle whose object has been destroyed.
class DeadHandleError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// A weak handle to an engine object: a slot and its generation. It never dangles: once the object
// is destroyed, IsAlive() is false and Get() returns nullptr. Main thread only.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* object) {  // NOLINT: implicit, like a pointer
        if (object) {
            slot_ = object->slot_;
            generation_ = object->generation_;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : slot_(other.slot_), generation_(other.generation_) {}

    bool IsAlive() const { return ObjectTable::Resolve(slot_, generation_) != nullptr; }
    T* Get() const { return static_cast<T*>(ObjectTable::Resolve(slot_, generation_)); }
    // Throws DeadHandleError when the object is gone.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return IsAlive(); }

    // The same object gives the same key for as long as it lives.
    uint64_t Key() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

  private:
    template <class U>
    friend class Ref;

    T* Checked() const {
        T* object = Get();
        if (!object) throw DeadHandleError("the object behind this handle has been destroyed");
        return object;
    }

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
