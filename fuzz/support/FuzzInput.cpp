/*
 * Gives fuzz targets their shared helpers: it splits an input at NUL bytes, turns off console
 * logging, and writes files, for which it keeps one scratch folder until the process exits.
 */
#include "support/FuzzInput.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzz {

namespace {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "larkspin-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's in place, so `pattern` holds the real folder name only after
        // this call.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, while the other still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

std::vector<std::string_view> Parts(std::string_view input) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t end = input.find('\0'); end != std::string_view::npos;
         end = input.find('\0', start)) {
        parts.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    // The rest after the last NUL is a part too, so "a\0\0b" gives "a", "" and "b", and an empty
    // input gives one empty part.
    parts.push_back(input.substr(start));
    return parts;
}

void Quiet() {
    engine::Log::SetConsole(false);
}

const std::filesystem::path& Scratch() {
    static ScratchFolder folder;
    return folder.path();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace fuzz
