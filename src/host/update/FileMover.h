#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mutex.h"

namespace host {

// Moves verified downloads into place on the worker pool, so the main thread never waits for
// the disk. A file's data is handed to the disk as soon as it arrives, but syncing and renaming
// wait until enough has gathered (or Finish is called): every sync forces a journal commit,
// which stalls the writes of the download in progress, and one commit for many files costs
// little more than one for a single file. Each file is synced before it is renamed, so a final
// name only ever holds a durable file, which is what lets a later pass trust a file by its name.
// Main thread only; the destructor commits what was moved and waits for it.
class FileMover {
  public:
    struct Failure {
        std::string name;
        std::string reason;
    };

    FileMover();
    ~FileMover();
    FileMover(const FileMover&) = delete;
    FileMover& operator=(const FileMover&) = delete;

    // Syncs `temp`, then renames it to `full`. On a failure `temp` is removed and the failure
    // is kept under `name`.
    void Move(std::string name, std::filesystem::path temp, std::filesystem::path full);
    // Commits every file moved so far without waiting for more; Busy tells when it is done.
    void Finish();
    // Whether moves are still queued or running.
    bool Busy() const;
    // The failures so far, each given once.
    std::vector<Failure> TakeFailures();

  private:
    struct Request {
        std::string name;
        std::filesystem::path temp;
        std::filesystem::path full;
        uint64_t size = 0;
    };
    struct State {
        engine::Mutex mutex;
        std::condition_variable idle;
        std::vector<Request> queued GUARDED_BY(mutex);
        bool working GUARDED_BY(mutex) = false;
        bool finishing GUARDED_BY(mutex) = false;
        std::vector<Failure> failures GUARDED_BY(mutex);
        // Worker only: files handed to the disk, waiting for their commit.
        std::vector<Request> written;
        uint64_t writtenBytes = 0;
    };

    void Kick() REQUIRES(state_->mutex);
    static void Work(const std::shared_ptr<State>& state);
    static void StartWrites(State& state, std::vector<Request>& batch,
                            std::vector<Failure>& failures);
    static void Commit(std::vector<Request>& batch, std::vector<Failure>& failures);

    std::shared_ptr<State> state_;
};

}  // namespace host
