/*
 * Replaces a file by writing a sibling ".tmp", syncing it and renaming it over the target. Write
 * does the work and throws, removing the temporary file on failure, while TryWrite turns the
 * exception into false and a message. The order matters: data reaches the disk before the rename,
 * and the folder is synced last.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/FileDescriptor.h"

namespace engine {

namespace {

[[noreturn]] void ThrowErrno(std::string_view what, const std::filesystem::path& file) {
    // Saved first, because building the message below may change errno.
    int code = errno;
    throw std::system_error(code, std::generic_category(), std::string(what) + " " + file.string());
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    auto temp = path;
    temp += ".tmp";
    try {
        _WriteSynced(temp, bytes);
        if (::rename(temp.c_str(), path.c_str()) != 0) ThrowErrno("rename to", path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // The new content is already in place; syncing the folder only makes the rename itself
    // durable, so a folder that cannot be synced is not a failed write.
    SyncFolder(path.parent_path());
}

bool AtomicFile::TryWrite(const std::filesystem::path& path, std::string_view bytes,
                          std::string& error) {
    try {
        Write(path, bytes);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void AtomicFile::_WriteSynced(const std::filesystem::path& file, std::string_view bytes) {
    FileDescriptor fd = FileDescriptor::Open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!fd.IsOpen()) ThrowErrno("open", file);
    // write may take only part of the data, so each pass drops what was accepted; an interrupted
    // call is retried with the same bytes.
    while (!bytes.empty()) {
        auto written = ::write(fd.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowErrno("write", file);
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    if (::fsync(fd.get()) != 0) ThrowErrno("fsync", file);
    // Closed explicitly so that a late write error stops the rename; the destructor could not
    // report it.
    if (fd.Close() != 0) ThrowErrno("close", file);
}

void AtomicFile::SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd = FileDescriptor::Open(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
    if (fd.IsOpen()) ::fsync(fd.get());
}

}  // namespace engine
