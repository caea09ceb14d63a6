#pragma once

#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Mutex.h"
#include "engine/net/WebTransfer.h"

typedef void CURLM;

namespace engine {

// The one thread that runs every web transfer through one libcurl multi handle, so
// connections, DNS answers and TLS sessions are reused across requests.
class NetworkThread {
  public:
    static NetworkThread& Instance();
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    void Submit(std::shared_ptr<WebTransfer> transfer);
    // Makes the thread look at abort requests now.
    void Wake();
    // Stops the thread; running transfers are dropped without completion. Called at exit.
    void Shutdown();

  private:
    NetworkThread();
    void Run();
    void AdoptSubmitted();
    void ReapAborted();
    void ReapFinished();

    CURLM* multi_ = nullptr;
    Mutex mutex_;
    std::vector<std::shared_ptr<WebTransfer>> submitted_ GUARDED_BY(mutex_);
    bool stopping_ GUARDED_BY(mutex_) = false;
    std::unordered_map<void*, std::shared_ptr<WebTransfer>> active_;
    std::thread thread_;
};

}  // namespace engine
