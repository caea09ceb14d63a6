/*
 * Drives all transfers from a single loop. Submit queues a transfer under the mutex and wakes the
 * loop, which moves it into active_, keyed by its easy handle, until it finishes or is aborted.
 * active_ has no lock: the network thread alone uses it until Shutdown has joined that thread.
 */
#include "engine/net/NetworkThread.h"

#include <curl/curl.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Mutex.h"

namespace engine {

NetworkThread& NetworkThread::Instance() {
    static NetworkThread instance;
    return instance;
}

NetworkThread::NetworkThread() {
    // The queue must outlive this thread, which posts to it: touching it first makes it
    // constructed before us and so destroyed after us.
    MainThreadQueue::Post([] {});
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

NetworkThread::~NetworkThread() {
    Shutdown();
    curl_multi_cleanup(multi_);
}

void NetworkThread::Shutdown() {
    {
        MutexLock lock(mutex_);
        // Makes a second call harmless, as when the destructor follows an explicit Shutdown.
        if (stopping_) return;
        stopping_ = true;
    }
    Wake();
    // The mutex must be released by now, because Run takes it to see stopping_. Joining first also
    // makes active_ free to touch.
    if (thread_.joinable()) thread_.join();
    for (auto& [easy, transfer] : active_)
        curl_multi_remove_handle(multi_, easy);
    active_.clear();
}

void NetworkThread::Submit(std::shared_ptr<WebTransfer> transfer) {
    {
        MutexLock lock(mutex_);
        submitted_.push_back(std::move(transfer));
    }
    Wake();
}

void NetworkThread::Wake() {
    // libcurl allows this call from any thread, and a wakeup sent before the poll starts still
    // ends that poll.
    curl_multi_wakeup(multi_);
}

void NetworkThread::Run() {
    for (;;) {
        {
            MutexLock lock(mutex_);
            if (stopping_) return;
        }
        AdoptSubmitted();
        ReapAborted();
        int running = 0;
        curl_multi_perform(multi_, &running);
        ReapFinished();
        // Sleeps until there is socket activity, a wakeup or a libcurl timer, for one second at
        // most.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
}

void NetworkThread::AdoptSubmitted() {
    std::vector<std::shared_ptr<WebTransfer>> incoming;
    {
        MutexLock lock(mutex_);
        // Swapping keeps the lock short, so Submit never waits for transfers being started.
        incoming.swap(submitted_);
    }
    for (auto& transfer : incoming) {
        if (transfer->AbortRequested()) {
            transfer->FinishAborted();
            continue;
        }
        CURL* easy = transfer->Start();
        if (!easy) continue;
        curl_multi_add_handle(multi_, easy);
        active_.emplace(easy, std::move(transfer));
    }
}

void NetworkThread::ReapAborted() {
    for (auto it = active_.begin(); it != active_.end();) {
        if (!it->second->AbortRequested()) {
            ++it;
            continue;
        }
        // Detach the handle from the multi handle before the transfer ends.
        curl_multi_remove_handle(multi_, it->first);
        it->second->FinishAborted();
        it = active_.erase(it);
    }
}

void NetworkThread::ReapFinished() {
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active_.find(msg->easy_handle);
        if (it == active_.end()) continue;
        // Copy the result now: libcurl invalidates msg once the handle is removed.
        CURLcode code = msg->data.result;
        // Keeps the transfer alive after its map entry is erased, until Finish returns.
        auto transfer = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(multi_, msg->easy_handle);
        transfer->Finish(code);
    }
}

}  // namespace engine
