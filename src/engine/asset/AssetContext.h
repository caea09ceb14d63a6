#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/asset/Asset.h"
#include "engine/core/JsonNumbers.h"

namespace engine {

// What a decoder may ask while it decodes one file: the file's path (for messages) and the assets
// it refers to. A reference is a member path with its extension ("effects/fire.prefab"), resolved
// from the same archive, then from the open archives, then from the built-in resources.
class AssetContext {
  public:
    explicit AssetContext(std::string path) : path_(std::move(path)) {}
    virtual ~AssetContext() = default;

    const std::string& path() const { return path_; }

    // The referred asset of kind `type`, or none (with a warning) when it is nowhere or of
    // another kind.
    virtual AssetPtr Reference(std::string_view path, const AssetType& type) = 0;

    // The reference in member `key` of a document: absent or null gives none, a string is a path;
    // anything else throws std::runtime_error.
    template <class T>
    std::shared_ptr<T> ReferenceField(const nlohmann::json& document, std::string_view key) {
        auto it = document.find(key);
        if (it == document.end() || it->is_null()) return nullptr;
        if (!it->is_string()) {
            throw std::runtime_error("\"" + std::string(key) + "\" is not a path");
        }
        return AssetCast<T>(Reference(it->get_ref<const std::string&>(), T::StaticType()));
    }

  protected:
    // How deep references may nest before the chain counts as a loop.
    static constexpr int kMaxReferenceDepth = 16;

  private:
    std::string path_;
};

// Reads a member of a JSON asset document: absent gives `fallback`; a value of another type,
// or a number out of the member's range, throws std::runtime_error naming the member.
template <class T>
T DocumentField(const nlohmann::json& document, std::string_view key, T fallback) {
    auto it = document.find(key);
    if (it == document.end()) return fallback;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (it->is_number() && !JsonNumbers::Fits<T>(*it)) {
            throw std::runtime_error("\"" + std::string(key) + "\" is out of range");
        }
    }
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("\"" + std::string(key) + "\" has the wrong type");
    }
}

// The array in member `key` of a document, without copying it: absent gives an empty array; a
// value of another type throws std::runtime_error naming the member.
inline const nlohmann::json& DocumentList(const nlohmann::json& document, std::string_view key) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = document.find(key);
    if (it == document.end()) return empty;
    if (!it->is_array()) throw std::runtime_error("\"" + std::string(key) + "\" is not an array");
    return *it;
}

}  // namespace engine
