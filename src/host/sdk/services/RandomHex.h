#pragma once

#include <cstddef>
#include <string>

namespace host {

// `bytes` random bytes from the system's secure source as lowercase hexadecimal; throws
// std::runtime_error naming `what` when there is no such source.
std::string RandomHex(size_t bytes, const char* what);

}  // namespace host
