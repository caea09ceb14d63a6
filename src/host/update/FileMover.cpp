#include "host/update/FileMover.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/core/FileDescriptor.h"
#include "engine/core/KillPoint.h"
#include "engine/core/Mutex.h"
#include "engine/core/WorkerPool.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// A commit is due once this much has gathered; Finish commits the rest.
constexpr uint64_t COMMIT_BYTES = 32 << 20;
constexpr size_t COMMIT_FILES = 128;

[[noreturn]] void Fail(const char* what, const fs::path& file) {
    throw std::system_error(errno, std::generic_category(),
                            std::string(what) + " " + file.string());
}

engine::FileDescriptor OpenFile(const fs::path& file) {
    engine::FileDescriptor fd = engine::FileDescriptor::Open(file, O_RDONLY);
    if (!fd.IsOpen()) Fail("open", file);
    return fd;
}

// Hands the file's data to the disk without waiting for it; returns its size. Starting the
// writes is only a head start (not every file system has it): the sync at the commit is what
// tells whether the data is on the disk.
uint64_t StartWrite(const fs::path& file) {
    engine::FileDescriptor fd = OpenFile(file);
    ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    off_t size = ::lseek(fd.get(), 0, SEEK_END);
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

void Sync(const fs::path& file) {
    engine::FileDescriptor fd = OpenFile(file);
    if (::fsync(fd.get()) != 0) Fail("sync", file);
}

}  // namespace

FileMover::FileMover() : state_(std::make_shared<State>()) {}

FileMover::~FileMover() {
    Finish();
    engine::MutexLock lock(state_->mutex);
    while (state_->working)
        lock.Wait(state_->idle);
}

void FileMover::Move(std::string name, fs::path temp, fs::path full) {
    engine::MutexLock lock(state_->mutex);
    state_->queued.push_back({std::move(name), std::move(temp), std::move(full)});
    Kick();
}

void FileMover::Finish() {
    engine::MutexLock lock(state_->mutex);
    state_->finishing = true;
    Kick();
}

// Starts the one job unless it runs already.
void FileMover::Kick() {
    if (state_->working) return;
    state_->working = true;
    engine::WorkerPool::Run([state = state_] { Work(state); });
}

// One job at a time takes whatever was queued, batch after batch, until nothing is left to do.
void FileMover::Work(const std::shared_ptr<State>& state) {
    engine::MutexLock lock(state->mutex);
    for (;;) {
        std::vector<Request> batch = std::exchange(state->queued, {});
        bool commit = state->finishing;
        lock.Unlock();
        std::vector<Failure> failures;
        StartWrites(*state, batch, failures);
        commit =
            commit || state->writtenBytes >= COMMIT_BYTES || state->written.size() >= COMMIT_FILES;
        if (commit) {
            Commit(state->written, failures);
            state->written.clear();
            state->writtenBytes = 0;
        }
        lock.Lock();
        for (Failure& failure : failures)
            state->failures.push_back(std::move(failure));
        if (state->queued.empty() && (state->written.empty() || !state->finishing)) break;
    }
    state->finishing = false;
    state->working = false;
    state->idle.notify_all();
}

void FileMover::StartWrites(State& state, std::vector<Request>& batch,
                            std::vector<Failure>& failures) {
    for (Request& request : batch) {
        try {
            request.size = StartWrite(request.temp);
        } catch (const std::exception& e) {
            failures.push_back({request.name, e.what()});
            std::error_code ignored;
            fs::remove(request.temp, ignored);
            continue;
        }
        state.writtenBytes += request.size;
        state.written.push_back(std::move(request));
    }
}

// Syncing every file before renaming any lets the first sync commit the whole batch.
void FileMover::Commit(std::vector<Request>& batch, std::vector<Failure>& failures) {
    std::vector<bool> synced(batch.size(), false);
    for (size_t i = 0; i < batch.size(); ++i) {
        try {
            Sync(batch[i].temp);
            synced[i] = true;
        } catch (const std::exception& e) {
            failures.push_back({batch[i].name, e.what()});
        }
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        std::error_code error;
        if (synced[i]) fs::rename(batch[i].temp, batch[i].full, error);
        if (synced[i] && !error) engine::KillPoint::Reach("file-placed");
        if (error) failures.push_back({batch[i].name, error.message()});
        if (!synced[i] || error) fs::remove(batch[i].temp, error);
    }
}

bool FileMover::Busy() const {
    engine::MutexLock lock(state_->mutex);
    return state_->working;
}

std::vector<FileMover::Failure> FileMover::TakeFailures() {
    engine::MutexLock lock(state_->mutex);
    return std::exchange(state_->failures, {});
}

}  // namespace host
