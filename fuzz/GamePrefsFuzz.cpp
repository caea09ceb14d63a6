// The preferences file as the host finds it at start-up: loaded, written back and loaded again.
// What was written reads back as the same maps.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "host/boot/GamePrefs.h"
#include "support/FuzzInput.h"

using host::GamePrefs;

namespace {

std::filesystem::path PrefsFile() {
    return engine::Application::PersistentDataPath() / "preferences";
}

std::string ReadBack() {
    std::ifstream in(PrefsFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    std::filesystem::create_directories(fuzz::Scratch() / "data");
    engine::Application::SetFolders(fuzz::Scratch() / "app", fuzz::Scratch() / "data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(PrefsFile(), fuzz::Text(data, size));
    GamePrefs::Load();
    GamePrefs::GetInt("Version", 0);
    GamePrefs::GetString("", "");
    if (!GamePrefs::Save()) std::abort();
    std::string saved = ReadBack();
    GamePrefs::Load();
    if (!GamePrefs::Save() || ReadBack() != saved) std::abort();
    return 0;
}
