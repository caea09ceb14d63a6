/*
 * Shares loaded assets between loads, keyed by the serial of their source and their path. Entries
 * are strong references, so an asset stays until UnloadUnused finds that nobody else holds it. One
 * mutex guards the map.
 */
#include "engine/asset/AssetCache.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Mutex.h"

namespace engine {

namespace {

using Key = std::pair<uint64_t, std::string>;

// Transparent, so Find can search with a string_view and need not build a string.
struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        if (a.first != b.first) return a.first < b.first;
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

Mutex cacheMutex;
std::map<Key, AssetPtr, KeyLess> cache GUARDED_BY(cacheMutex);

}  // namespace

AssetPtr AssetCache::Find(uint64_t source, std::string_view path) {
    MutexLock lock(cacheMutex);
    auto it = cache.find(std::pair<uint64_t, std::string_view>(source, path));
    return it == cache.end() ? nullptr : it->second;
}

AssetPtr AssetCache::Keep(uint64_t source, std::string path, AssetPtr asset) {
    MutexLock lock(cacheMutex);
    // If the key is taken, the earlier asset stays and is returned, and `asset` is released.
    // Callers must go on with the result, not with what they passed in.
    auto [it, inserted] = cache.try_emplace(Key(source, std::move(path)), std::move(asset));
    return it->second;
}

size_t AssetCache::UnloadUnused() {
    // Dropping an asset can leave the assets it referred to unheld, so repeat until none goes.
    std::vector<AssetPtr> dropped;
    size_t count = 0;
    for (bool again = true; again;) {
        {
            MutexLock lock(cacheMutex);
            again = false;
            for (auto it = cache.begin(); it != cache.end();) {
                // A count of 1 is the cache's own reference, and no Find can add another under the
                // lock. If A holds B and nothing else does, the first pass drops A, the second B,
                // and the third ends the loop with a count of 2.
                if (it->second.use_count() == 1) {
                    dropped.push_back(std::move(it->second));
                    it = cache.erase(it);
                    again = true;
                    ++count;
                } else {
                    ++it;
                }
            }
        }
        // Released outside the lock: an asset's destructor may release others.
        dropped.clear();
    }
    return count;
}

// Counts every cached asset, in use or not.
size_t AssetCache::Count() {
    MutexLock lock(cacheMutex);
    return cache.size();
}

}  // namespace engine
