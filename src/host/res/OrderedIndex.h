#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
        if (CapacityFor(count) > slots_.size()) Rehash(CapacityFor(count), records_.size());
    }

    // Inserts `record` unless its key is present; gives the record stored under the key and
    // whether it was inserted.
    std::pair<Record*, bool> Insert(Record record) {
        if (CapacityFor(records_.size() + 1) > slots_.size()) {
            Rehash(CapacityFor(records_.size() + 1), records_.size());
        }
        uint32_t hash = Hash(KeyOf{}(record));
        Slot& slot = slots_[Probe(KeyOf{}(record), hash)];
        if (slot.position != 0) return {&records_[slot.position - 1], false};
        records_.push_back(std::move(record));
        slot = {hash, static_cast<uint32_t>(records_.size())};
        return {&records_.back(), true};
    }

    // Inserts each record in order, or replaces the record already stored under its key (which
    // keeps its place in the order).
    void AssignAll(std::span<const Record> batch) {
        size_t first = records_.size();
        records_.insert(records_.end(), batch.begin(), batch.end());
        IndexFrom(first);
    }
    // As AssignAll of `records` into an empty index, taking over their vector.
    void AssignAll(std::vector<Record>&& records) {
        Clear();
        records_ = std::move(records);
        IndexFrom(0);
    }

    const Record* Find(std::string_view key) const {
        if (slots_.empty()) return nullptr;
        uint32_t position = slots_[Probe(key, Hash(key))].position;
        return position == 0 ? nullptr : &records_[position - 1];
    }

    // Erasing is rare (no caller in the hot paths): the positions are rebuilt.
    bool Erase(std::string_view key) {
        const Record* found = Find(key);
        if (found == nullptr) return false;
        records_.erase(records_.begin() + (found - records_.data()));
        Rehash(slots_.size(), records_.size());
        return true;
    }

    std::span<const Record> Records() const { return records_; }
    size_t size() const { return records_.size(); }

  private:
    // At most half full, so probe sequences stay short.
    static size_t CapacityFor(size_t count) {
        return std::bit_ceil(std::max<size_t>(16, count * 2));
    }

    // The hash kept in each slot spares reading a record for every key that is passed over.
    struct Slot {
        uint32_t hash = 0;
        uint32_t position = 0;  // in records_, plus one; 0 is free
    };

    static uint64_t Load(const char* p, size_t bytes) {
        uint64_t word = 0;
        std::memcpy(&word, p, bytes);
        return word;
    }

    // The last `rest` (below 8) bytes of a key of `size` bytes, read with whole loads: a copy of
    // a variable byte count would be a library call and a stalled read-back on every key. Bytes
    // are read twice where the loads overlap, which a hash may do.
    static uint64_t Tail(const char* end, size_t rest, size_t size) {
        if (rest == 0) return 0;
        if (size >= 8) return Load(end - 8, 8) >> (64 - 8 * rest);
        const char* p = end - rest;
        if (rest >= 4) return Load(p, 4) | Load(end - 4, 4) << 32;
        return Load(p, 1) | Load(p + rest / 2, 1) << 8 | Load(end - 1, 1) << 16;
    }

    // Eight bytes at a time with a multiply-xorshift step, then a full avalanche so that the
    // low bits the table uses depend on every byte: keys are short paths and names.
    static uint32_t Hash(std::string_view key) {
        constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        uint64_t h = key.size() * kMultiplier;
        size_t i = 0;
        for (; i + 8 <= key.size(); i += 8) {
            h = (h ^ Load(key.data() + i, 8)) * kMultiplier;
            h ^= h >> 32;
        }
        h ^= Tail(key.data() + key.size(), key.size() - i, key.size());
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return static_cast<uint32_t>(h);
    }

    size_t Probe(std::string_view key, uint32_t hash) const {
        size_t mask = slots_.size() - 1;
        size_t at = hash & mask;
        while (slots_[at].position != 0 &&
               (slots_[at].hash != hash || KeyOf{}(records_[slots_[at].position - 1]) != key)) {
            at = (at + 1) & mask;
        }
        return at;
    }

    // Enters the records from `first` on, which were appended unindexed: each takes a free slot,
    // or replaces the record stored under its key and leaves the vector. Slots are fetched from
    // memory a few records ahead of use; the keys and hashes of those records wait in a small ring.
    void IndexFrom(size_t first) {
        if (CapacityFor(records_.size()) > slots_.size())
            Rehash(CapacityFor(records_.size()), first);
        constexpr size_t kAhead = 16;
        std::string_view keys[kAhead];
        uint32_t hashes[kAhead];
        size_t mask = slots_.size() - 1;
        size_t end = records_.size();
        auto fetch = [&](size_t i) {
            keys[i % kAhead] = KeyOf{}(records_[i]);
            hashes[i % kAhead] = Hash(keys[i % kAhead]);
            __builtin_prefetch(&slots_[hashes[i % kAhead] & mask]);
        };
        for (size_t i = first; i < std::min(first + kAhead, end); ++i)
            fetch(i);
        size_t kept = first;
        for (size_t i = first; i < end; ++i) {
            std::string_view key = keys[i % kAhead];
            uint32_t hash = hashes[i % kAhead];
            if (i + kAhead < end) fetch(i + kAhead);
            Slot& slot = slots_[Probe(key, hash)];
            if (slot.position != 0) {
                records_[slot.position - 1] = std::move(records_[i]);
                continue;
            }
            if (kept != i) records_[kept] = std::move(records_[i]);
            slot = {hash, static_cast<uint32_t>(++kept)};
        }
        records_.erase(records_.begin() + static_cast<ptrdiff_t>(kept), records_.end());
    }

    // Fresh slots for the first `count` records.
    void Rehash(size_t capacity, size_t count) {
        slots_.assign(capacity, Slot{});
        for (size_t i = 0; i < count; ++i) {
            std::string_view key = KeyOf{}(records_[i]);
            uint32_t hash = Hash(key);
            slots_[Probe(key, hash)] = {hash, static_cast<uint32_t>(i + 1)};
        }
    }

    std::vector<Record> records_;
    std::vector<Slot> slots_;
};

}  // namespace host
