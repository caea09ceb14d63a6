/*
 * Appends records to a file as single lines of JSON. Append stamps and serialises the record
 * before taking the lock, then opens the file, writes and reports while holding it, so appends
 * from several threads through one object go out one after another.
 */
#include "host/sdk/services/JsonLinesFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/FileDescriptor.h"
#include "engine/core/Log.h"
#include "engine/core/Mutex.h"

namespace host {

std::filesystem::path JsonLinesFile::Path() const {
    return engine::Application::PersistentDataPath() / "sdk" / fileName_;
}

bool JsonLinesFile::Append(nlohmann::json record) {
    if (!record.contains("time")) {
        record["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    }
    // An indent of -1 keeps the object on one line, which the format depends on. Invalid UTF-8 is
    // replaced, where the default handler would throw.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::filesystem::path path = Path();
    engine::MutexLock lock(mutex_);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    engine::FileDescriptor fd =
        engine::FileDescriptor::Open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    bool ok = fd.IsOpen() &&
              ::write(fd.get(), line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Copied before the path conversion and the logger can change errno.
    int error = errno;
    if (!ok) engine::Log::Error("Cannot append to {0}: {1}", path.string(), std::strerror(error));
    return ok;
}

}  // namespace host
