#pragma once

#include <unordered_map>

namespace host {

// A map from a first key to inner maps from a second key to values. Indexing by a first key
// (operator[] of the outer map) creates and stores an empty inner map on first access.
template <class K1, class K2, class V>
class MultiKeyDictionary : public std::unordered_map<K1, std::unordered_map<K2, V>> {
  public:
    // True when the inner map for key1 exists and holds key2; creates nothing.
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto inner = this->find(key1);
        return inner != this->end() && inner->second.contains(key2);
    }
};

}  // namespace host
