#pragma once

#include <nlohmann/json.hpp>

namespace support {

// What a test gateway answers by default, as devserver's "gateway" configuration: 2.18.5 with
// the resources under the publish root "{origin}/pub/rv2/". scripts/run.sh serves the same file.
nlohmann::json DefaultGatewayAnswer();

}  // namespace support
