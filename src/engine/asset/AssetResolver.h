#pragma once

#include <string>

#include "engine/asset/AssetContext.h"

namespace engine {

class AssetArchive;

// Resolves the references of a file being decoded: from its own archive (none for a built-in
// file), then the open archives, then the built-in resources.
class AssetResolver final : public AssetContext {
  public:
    AssetResolver(std::string path, AssetArchive* archive, int depth)
        : AssetContext(std::move(path)), archive_(archive), depth_(depth) {}

    AssetPtr Reference(std::string_view path, const AssetType& type) override;

    // Decodes `bytes` of the file `path` with a resolver for it; logs and gives none on failure.
    static AssetPtr Decode(std::vector<std::byte> bytes, const std::string& what,
                           const std::string& path, AssetArchive* archive, int depth);

  private:
    AssetPtr Find(std::string_view path);

    AssetArchive* archive_;
    int depth_;
};

}  // namespace engine
