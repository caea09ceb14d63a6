#pragma once

#include <memory>
#include <string>

typedef void CURL;

namespace engine {

// The trusted certificates when an extra CA file is configured: the system bundle followed by
// the extra file, built once per file and handed to libcurl as an in-memory bundle (a CA file
// option would replace the system certificates instead of adding to them).
class CaBundle {
  public:
    // Null when `extraFile` is empty (system certificates only). Network thread only.
    static std::shared_ptr<const std::string> With(const std::string& extraFile, CURL* easy);
};

}  // namespace engine
