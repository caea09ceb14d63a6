#include "host/update/FileMover.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/core/WorkerPool.h"

namespace host {

namespace fs = std::filesystem;

namespace {

void SyncFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + file.string());
    int synced = ::fsync(fd);
    int error = errno;
    ::close(fd);
    if (synced != 0)
        throw std::system_error(error, std::generic_category(), "sync " + file.string());
}

}  // namespace

FileMover::FileMover() : state_(std::make_shared<State>()) {}

FileMover::~FileMover() {
    std::unique_lock lock(state_->mutex);
    state_->idle.wait(lock, [this] { return !state_->working; });
}

void FileMover::Move(std::string name, fs::path temp, fs::path full) {
    std::lock_guard lock(state_->mutex);
    state_->queued.push_back({std::move(name), std::move(temp), std::move(full)});
    if (state_->working) return;
    state_->working = true;
    engine::WorkerPool::Run([state = state_] { Work(state); });
}

// One job at a time moves whatever was queued, batch after batch, until nothing is left.
void FileMover::Work(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    while (!state->queued.empty()) {
        std::vector<Request> batch = std::exchange(state->queued, {});
        lock.unlock();
        std::vector<Failure> failures = MoveBatch(batch);
        lock.lock();
        for (Failure& failure : failures)
            state->failures.push_back(std::move(failure));
    }
    state->working = false;
    state->idle.notify_all();
}

// Syncing every file before renaming any lets the first sync commit the whole batch.
std::vector<FileMover::Failure> FileMover::MoveBatch(std::vector<Request>& batch) {
    std::vector<Failure> failures;
    std::vector<bool> synced(batch.size(), false);
    for (size_t i = 0; i < batch.size(); ++i) {
        try {
            SyncFile(batch[i].temp);
            synced[i] = true;
        } catch (const std::exception& e) {
            failures.push_back({batch[i].name, e.what()});
        }
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        std::error_code error;
        if (synced[i]) fs::rename(batch[i].temp, batch[i].full, error);
        if (error) failures.push_back({batch[i].name, error.message()});
        if (!synced[i] || error) fs::remove(batch[i].temp, error);
    }
    return failures;
}

bool FileMover::Busy() const {
    std::lock_guard lock(state_->mutex);
    return state_->working;
}

std::vector<FileMover::Failure> FileMover::TakeFailures() {
    std::lock_guard lock(state_->mutex);
    return std::exchange(state_->failures, {});
}

}  // namespace host
