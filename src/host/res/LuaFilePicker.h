#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The Lua bridge's source loader: turns the name a script is asked for by ("auto_update",
// "ui.menu") into the loose file the index lists under its hashed name, in the packaged folder
// or, after an update, the persistent one, and returns its bytes unchanged. Nothing is cached.
// Main thread only.
class LuaFilePicker {
  public:
    // <data>/files and <app>/packaged/files (with "/" separators), read from the app's folders.
    static std::string dataBasePath();
    static std::string streamBasePath();

    // The script's bytes, or none when the index does not list it, its persistent copy is gone
    // or the packaged read fails. Throws std::runtime_error when an existing persistent copy
    // cannot be read.
    static std::optional<std::vector<std::byte>> Load(std::string_view fn);
    // The index key of a script name: MD5 of the name with "." made "/" and "/" made "+".
    static std::string Key(std::string_view fn);
};

}  // namespace host
