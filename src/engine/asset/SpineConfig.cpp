/*
 * Reads a JSON document whose one field is a reference to another asset, asked for as a kind the
 * caller picks.
 */
#include "engine/asset/SpineConfig.h"

#include <stdexcept>
#include <string>

namespace engine {

const AssetType& SpineConfig::StaticType() {
    static const AssetType type{"SpineConfig", "SpineConfig", &Asset::StaticType()};
    return type;
}

std::shared_ptr<SpineConfig> SpineConfig::FromDocument(const nlohmann::json& document,
                                                       AssetContext& context,
                                                       const AssetType& dataKind) {
    auto config = std::make_shared<SpineConfig>();
    auto path = document.find("data");
    // An absent or null path still gives a config, with `data` left empty; a value such as 5
    // throws.
    if (path != document.end() && !path->is_null()) {
        if (!path->is_string()) throw std::runtime_error("\"data\" is not a path");
        config->data = context.Reference(path->get_ref<const std::string&>(), dataKind);
    }
    return config;
}

}  // namespace engine
