#pragma once

#include <filesystem>

namespace app {

// Registers every export list on a fresh Lua state and writes its annotations to `file`.
// Throws std::runtime_error when the file cannot be written.
void DumpApi(const std::filesystem::path& file);

}  // namespace app
