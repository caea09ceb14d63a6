#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/asset/Asset.h"
#include "engine/asset/DocumentFields.h"

namespace engine {

// What a decoder may ask while it decodes one file: the file's path (for messages) and the assets
// it refers to. A reference is a member path with its extension ("effects/fire.prefab"), resolved
// from the same archive, then from the open archives, then from the built-in resources. A path
// may name a part of the file's asset after a '#' ("ui/icons.asset#coin", a sprite of an atlas).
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

}  // namespace engine
