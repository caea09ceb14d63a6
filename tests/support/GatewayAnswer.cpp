/*
 * Loads default.json from the "gateway" fixture tree and parses it anew on each call, so a caller
 * may change its answer freely.
 */
#include "support/GatewayAnswer.h"

#include <filesystem>
#include <stdexcept>

#include "fixtures/FixtureTree.h"

namespace support {

nlohmann::json DefaultGatewayAnswer() {
    const std::filesystem::path file = fixtures::Tree("gateway") / "default.json";
    if (!std::filesystem::is_regular_file(file))
        throw std::runtime_error("no gateway answer at " + file.string());
    return nlohmann::json::parse(fixtures::ReadFile(file));
}

}  // namespace support
