#pragma once

#include <string>

#include "engine/net/UploadHandler.h"

namespace engine {

// Sends the given bytes, as "application/octet-stream" unless told otherwise.
class UploadHandlerRaw : public UploadHandler {
  public:
    explicit UploadHandlerRaw(std::string data)
        : UploadHandler(std::move(data), "application/octet-stream") {}
};

}  // namespace engine
