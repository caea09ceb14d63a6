#pragma once

#include <cstdint>

namespace engine {

enum class WebRequestResult : int32_t {
    InProgress,
    Success,
    ConnectionError,      // no answer: refused, DNS, TLS, time-out, stall, abort
    ProtocolError,        // an answer with status 400 or above
    DataProcessingError,  // the answer could not be stored (file sink)
};

}  // namespace engine
