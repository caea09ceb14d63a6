/*
 * Answers questions about the machine from Linux sources: /proc and /sys text files, uname,
 * gethostname and the thread library. Each answer has a fallback, so an unreadable source gives a
 * plain default and not an error. The device identifier is the only answer that is cached; the
 * others are worked out again on each call.
 */
#include "engine/core/SystemInfo.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Mutex.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {

constexpr const char* kIdentifierFile = "device_id";

// A file that cannot be opened leaves the line empty, which the callers take as "no value".
std::string ReadFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// The value of the first "key : value" line of a /proc file whose key is `key`.
std::string ProcField(const char* file, std::string_view key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string_view name(line.data(), colon);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.remove_suffix(1);
        if (name != key) continue;
        size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string{} : line.substr(start);
    }
    return {};
}

std::string NewIdentifier() {
    std::random_device device;
    std::ostringstream out;
    out << std::hex;
    for (int i = 0; i < 4; ++i) {
        // Each word is written as exactly eight digits, highest nibble first, so leading zeros
        // stay: 0x2a gives "0000002a". Four words make the 32 digits IsIdentifier asks for.
        uint32_t word = device();
        for (int nibble = 7; nibble >= 0; --nibble)
            out << ((word >> (nibble * 4)) & 0xF);
    }
    return out.str();
}

bool IsIdentifier(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string SystemInfo::deviceModel() {
    std::string model = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "Linux PC" : model;
}

std::string SystemInfo::deviceName() {
    // One byte less than the buffer is offered, so the name stays zero-terminated even when it is
    // cut short.
    char name[256] = {};
    return gethostname(name, sizeof(name) - 1) == 0 ? std::string(name) : std::string("localhost");
}

std::string SystemInfo::operatingSystem() {
    utsname info{};
    if (uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.release;
}

std::string SystemInfo::processorType() {
    std::string model = ProcField("/proc/cpuinfo", "model name");
    return model.empty() ? "unknown" : model;
}

int SystemInfo::processorCount() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int SystemInfo::systemMemorySize() {
    std::string forced = Settings::Get("device.memory_mb");
    if (!forced.empty()) {
        try {
            return std::stoi(forced);
        } catch (const std::exception&) {
            Log::Warning("Setting device.memory_mb is not a number: {0}", forced);
        }
    }
    std::string total = ProcField("/proc/meminfo", "MemTotal");  // "16318828 kB"
    try {
        // stoll stops at the space, and 16318828 / 1024 gives 15936 whole MB. An absent field is
        // an empty string, which makes stoll throw and ends as 0.
        return static_cast<int>(std::stoll(total) / 1024);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string SystemInfo::deviceUniqueIdentifier() {
    static Mutex mutex;
    static std::filesystem::path cachedFolder;
    static std::string cached;
    MutexLock lock(mutex);
    const std::filesystem::path& folder = Application::PersistentDataPath();
    // The cache is tied to the folder it was filled for, so a changed data folder leads to a fresh
    // lookup.
    if (!cached.empty() && folder == cachedFolder) return cached;
    cachedFolder = folder;
    if (folder.empty()) return cached = NewIdentifier();
    std::filesystem::path file = folder / kIdentifierFile;
    std::string stored = ReadFirstLine(file);
    // A missing, cut-off or malformed file fails this test and is replaced by a new identifier.
    if (IsIdentifier(stored)) return cached = stored;
    cached = NewIdentifier();
    std::string error;
    // A failed write is only logged: the cached identifier still serves this run while the folder
    // stays the same.
    if (!AtomicFile::TryWrite(file, cached + "\n", error))
        Log::Error("Cannot store the device identifier in {0}: {1}", file.string(), error);
    return cached;
}

}  // namespace engine
