#pragma once

#include <filesystem>

#include "engine/net/UploadHandler.h"

namespace engine {

// Sends the content of a file, read when the handler is made, as "application/octet-stream"
// unless told otherwise.
class UploadHandlerFile : public UploadHandler {
  public:
    // Throws std::runtime_error when the file cannot be read.
    explicit UploadHandlerFile(const std::filesystem::path& file);
};

}  // namespace engine
