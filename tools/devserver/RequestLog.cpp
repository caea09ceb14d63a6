/*
 * Keeps shared pointers to requests in two indexes under one mutex and takes snapshots only when
 * read, so a status or byte count set after Add still shows up. The recent list is bounded, while
 * the per-path map grows with the number of distinct paths until Clear.
 */
#include "tools/devserver/RequestLog.h"

#include "engine/core/Mutex.h"

namespace devserver {

std::shared_ptr<LiveRequest> RequestLog::Add(RequestRecord arrived) {
    auto request = std::make_shared<LiveRequest>(std::move(arrived));
    engine::MutexLock lock(mutex_);
    last_[request->Path()] = request;
    recent_.push_back(request);
    // Request 10001 pushes out the oldest one, which last_ may still hold.
    if (recent_.size() > kMaxKept) recent_.pop_front();
    return request;
}

std::vector<RequestRecord> RequestLog::All() const {
    engine::MutexLock lock(mutex_);
    std::vector<RequestRecord> records;
    for (const auto& request : recent_)
        records.push_back(request->Snapshot());
    return records;
}

std::optional<RequestRecord> RequestLog::Last(const std::string& path) const {
    engine::MutexLock lock(mutex_);
    auto it = last_.find(path);
    if (it == last_.end()) return std::nullopt;
    return it->second->Snapshot();
}

void RequestLog::Clear() {
    engine::MutexLock lock(mutex_);
    // Drops only the log's references; whoever holds the pointer from Add can keep updating it,
    // unseen here.
    recent_.clear();
    last_.clear();
}

nlohmann::json RequestLog::ToJson() const {
    engine::MutexLock lock(mutex_);
    auto requests = nlohmann::json::array();
    for (const auto& request : recent_)
        requests.push_back(request->Snapshot().ToJson());
    auto last = nlohmann::json::object();
    for (const auto& [path, request] : last_)
        last[path] = request->Snapshot().ToJson();
    return {{"requests", requests}, {"last", last}};
}

}  // namespace devserver
