// GUtility.UnZipFile on an archive from outside: whatever it holds, nothing is written outside
// the target folder, and a failure is a std::runtime_error.
#include <cstdlib>
#include <stdexcept>

#include "host/util/GUtility.h"
#include "support/FuzzInput.h"

namespace fs = std::filesystem;

namespace {

// Whether `folder` holds nothing but `name`: an entry that escaped the target folder lands
// beside it, or one level up.
bool HoldsOnly(const fs::path& folder, const fs::path& name) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != name) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path root = fuzz::Scratch() / "unzip";
    const fs::path out = root / "out";
    fs::remove_all(root);
    fs::create_directories(root);
    std::vector<std::byte> bytes = fuzz::Bytes(data, size);
    try {
        host::GUtility::UnZipFile(bytes, out);
    } catch (const std::runtime_error&) {
    }
    if (!HoldsOnly(root, "out") || !HoldsOnly(fuzz::Scratch(), "unzip")) std::abort();
    return 0;
}
