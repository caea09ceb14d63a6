#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

// Moves verified downloads into place on the worker pool, so the main thread never waits for
// the disk. Each file is synced before it is renamed: a final name only ever holds a durable
// file, which is what lets a later pass trust a file by its name. Files that arrive while a
// batch is being synced form the next batch, so the disk commits many files at once rather
// than one after another. Main thread only; the destructor waits for the moves still queued.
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
    // Whether moves are still queued or running.
    bool Busy() const;
    // The failures so far, each given once.
    std::vector<Failure> TakeFailures();

  private:
    struct Request {
        std::string name;
        std::filesystem::path temp;
        std::filesystem::path full;
    };
    struct State {
        std::mutex mutex;
        std::condition_variable idle;
        std::vector<Request> queued;
        bool working = false;
        std::vector<Failure> failures;
    };

    static void Work(const std::shared_ptr<State>& state);
    static std::vector<Failure> MoveBatch(std::vector<Request>& batch);

    std::shared_ptr<State> state_;
};

}  // namespace host
