/*
 * Keeps one process-wide map of string settings behind a mutex and fills it from a JSON file or
 * from single "key=value" texts. Nested JSON objects become dotted keys, so readers look up flat
 * names such as "screen.width". Both sources end in Set, so the later write of a key wins and
 * loading a file leaves the other keys in place.
 */
#include "engine/core/Settings.h"

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/core/Mutex.h"

namespace engine {

namespace {

struct Store {
    Mutex mutex;
    std::map<std::string, std::string, std::less<>> values GUARDED_BY(mutex);
};

// Built on first use, so a call made while other statics are being initialised still finds a ready
// store.
Store& TheStore() {
    static Store store;
    return store;
}

void Flatten(const nlohmann::json& node, const std::string& prefix,
             std::map<std::string, std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            Flatten(value, prefix.empty() ? key : prefix + "." + key, out);
        }
    } else if (!prefix.empty()) {
        // Strings are stored without their JSON quotes; other values keep their JSON text, so 1280
        // becomes "1280" and an array stays one value such as "[1,2]".
        out[prefix] = node.is_string() ? node.get<std::string>() : node.dump();
    }
}

}  // namespace

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    Store& s = TheStore();
    MutexLock lock(s.mutex);
    auto it = s.values.find(key);
    return it == s.values.end() ? std::string(fallback) : it->second;
}

bool Settings::Has(std::string_view key) {
    Store& s = TheStore();
    MutexLock lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void Settings::Set(std::string key, std::string value) {
    Store& s = TheStore();
    MutexLock lock(s.mutex);
    s.values[std::move(key)] = std::move(value);
}

void Settings::Clear() {
    Store& s = TheStore();
    MutexLock lock(s.mutex);
    s.values.clear();
}

bool Settings::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file);
    if (!in) {
        Log::Error("Cannot read settings file {0}", file.string());
        return false;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Settings nest a few levels; flattening deeper ones would recurse once per level.
    constexpr size_t kMaxNesting = 64;
    if (JsonNesting::Exceeds(text, kMaxNesting)) {
        Log::Error("Settings file {0} nests deeper than {1} levels; ignored", file.string(),
                   kMaxNesting);
        return false;
    }
    // The false argument makes a syntax error yield a discarded value in place of an exception.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Settings file {0} is not a JSON object; ignored", file.string());
        return false;
    }
    std::map<std::string, std::string> loaded;
    Flatten(doc, "", loaded);
    for (auto& [key, value] : loaded)
        Set(key, value);
    return true;
}

bool Settings::ApplyOverride(std::string_view keyEqualsValue) {
    size_t eq = keyEqualsValue.find('=');
    // "a=b=c" splits at the first '=' into "a" and "b=c"; "a=" stores an empty value, and "=b" is
    // refused for its empty key.
    if (eq == std::string_view::npos || eq == 0) return false;
    Set(std::string(keyEqualsValue.substr(0, eq)), std::string(keyEqualsValue.substr(eq + 1)));
    return true;
}

}  // namespace engine
