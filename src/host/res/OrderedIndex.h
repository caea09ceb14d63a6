#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

// A map from exact (ordinal, case-sensitive) string keys to records that enumerates in insertion
// order: records sit in a vector, an open-addressing table of positions finds them. `KeyOf` is a
// stateless functor giving a record's key; keys are never stored twice.
template <class Record, class KeyOf>
class OrderedIndex {
public:
    void Clear() {
        records_.clear();
        slots_.clear();
    }

    void Reserve(size_t count) {
        records_.reserve(count);
        if (CapacityFor(count) > slots_.size()) Rehash(CapacityFor(count));
    }

    // Inserts `record` unless its key is present; gives the record stored under the key and
    // whether it was inserted.
    std::pair<Record*, bool> Insert(Record record) {
        if (CapacityFor(records_.size() + 1) > slots_.size()) {
            Rehash(CapacityFor(records_.size() + 1));
        }
        size_t slot = Probe(KeyOf{}(record));
        if (slots_[slot] != 0) return {&records_[slots_[slot] - 1], false};
        records_.push_back(std::move(record));
        slots_[slot] = static_cast<uint32_t>(records_.size());
        return {&records_.back(), true};
    }

    const Record* Find(std::string_view key) const {
        if (slots_.empty()) return nullptr;
        uint32_t position = slots_[Probe(key)];
        return position == 0 ? nullptr : &records_[position - 1];
    }

    // Erasing is rare (no caller in the hot paths): the positions are rebuilt.
    bool Erase(std::string_view key) {
        const Record* found = Find(key);
        if (found == nullptr) return false;
        records_.erase(records_.begin() + (found - records_.data()));
        Rehash(slots_.size());
        return true;
    }

    std::span<const Record> Records() const { return records_; }
    size_t size() const { return records_.size(); }

private:
    // At most half full, so probe sequences stay short.
    static size_t CapacityFor(size_t count) { return std::bit_ceil(std::max<size_t>(16, count * 2)); }

    size_t Probe(std::string_view key) const {
        size_t mask = slots_.size() - 1;
        size_t slot = std::hash<std::string_view>{}(key) & mask;
        while (slots_[slot] != 0 && KeyOf{}(records_[slots_[slot] - 1]) != key) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    void Rehash(size_t capacity) {
        slots_.assign(capacity, 0);
        for (size_t i = 0; i < records_.size(); ++i) {
            slots_[Probe(KeyOf{}(records_[i]))] = static_cast<uint32_t>(i + 1);
        }
    }

    std::vector<Record> records_;
    std::vector<uint32_t> slots_;  // position in records_ plus one; 0 is free
};

}  // namespace host
