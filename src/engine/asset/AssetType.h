#pragma once

#include <string_view>

namespace engine {

// The kind of a loaded asset: a short name ("TextAsset"), the full name scripts and log lines
// show ("Engine.TextAsset") and the kind it derives from. The root kind, Asset ("Engine.Asset"),
// matches every asset, as the base object type does in a typed load.
struct AssetType {
    std::string_view name;
    std::string_view fullName;
    const AssetType* base = nullptr;

    // True when this kind is `other` or derives from it.
    bool Is(const AssetType& other) const {
        for (const AssetType* t = this; t; t = t->base) {
            if (t == &other) return true;
        }
        return false;
    }
};

}  // namespace engine
