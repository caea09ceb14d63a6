/*
 * Keeps string settings in one process-wide map behind a mutex. Each call holds the lock while it
 * touches the map, and Get returns a copy, so its result stays valid after a later Set or Clear.
 */
#include "engine/core/Settings.h"

#include <map>
#include <mutex>

namespace engine {

namespace {

struct Store {
    std::mutex mutex;
    // The transparent comparator lets Get search by string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> values;
};

Store& Instance() {
    static Store store;
    return store;
}

}  // namespace

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    auto& s = Instance();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    return it != s.values.end() ? it->second : std::string(fallback);
}

void Settings::Set(std::string key, std::string value) {
    auto& s = Instance();
    std::lock_guard lock(s.mutex);
    s.values[std::move(key)] = std::move(value);
}

void Settings::Clear() {
    auto& s = Instance();
    std::lock_guard lock(s.mutex);
    s.values.clear();
}

}  // namespace engine
