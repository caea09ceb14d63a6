#pragma once

#include <string>
#include <string_view>

namespace host {

// Standard Base64 with padding.
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // Throws std::invalid_argument for anything but padded standard Base64 (no white space).
    static std::string Decode(std::string_view text);
};

}  // namespace host
