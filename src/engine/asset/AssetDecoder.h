#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/AssetContext.h"

namespace engine {

// The asset kinds: files by extension, and JSON asset documents (".asset", ".prefab", ".scene")
// by their "type" member. The engine's own kinds are there from the start; more can be added
// before loading begins. Decoding runs on worker threads.
class AssetDecoder {
  public:
    // How deep arrays and objects may nest in a JSON asset document. A node of a template takes
    // two levels (its object and its "children" array), so object trees can be some 250 deep.
    static constexpr size_t kMaxDocumentNesting = 512;

    using FileDecoder = std::function<AssetPtr(std::vector<std::byte> bytes, AssetContext&)>;
    using DocumentDecoder = std::function<AssetPtr(const nlohmann::json& document, AssetContext&)>;

    // `extension` with its dot, lower case (".png").
    static void RegisterExtension(std::string extension, FileDecoder decoder);
    static void RegisterDocument(std::string type, DocumentDecoder decoder);

    // The asset in `bytes`, a file named `context.path()`, named after the file. Throws
    // std::runtime_error with the reason for an unknown kind or data that does not decode.
    static AssetPtr Decode(std::vector<std::byte> bytes, AssetContext& context);
    // The extension of the last path component, lower case, with its dot; empty when none.
    static std::string ExtensionOf(std::string_view path);
    // The last path component without its extension.
    static std::string StemOf(std::string_view path);
};

}  // namespace engine
