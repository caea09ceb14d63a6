#include "tools/devserver/RequestLog.h"

namespace devserver {

nlohmann::json RequestRecord::ToJson() const {
    auto paramsJson = nlohmann::json::object();
    for (const auto& [key, value] : params) {
        if (!paramsJson.contains(key)) paramsJson[key] = value;
    }
    return {{"method", method}, {"path", path},   {"query", query}, {"params", paramsJson},
            {"status", status}, {"bytes", bytes}, {"fault", fault}, {"remote_port", remotePort}};
}

void RequestLog::Add(RequestRecord record) {
    std::lock_guard lock(mutex_);
    last_[record.path] = record;
    recent_.push_back(std::move(record));
    if (recent_.size() > kMaxKept) recent_.pop_front();
}

std::vector<RequestRecord> RequestLog::All() const {
    std::lock_guard lock(mutex_);
    return {recent_.begin(), recent_.end()};
}

std::optional<RequestRecord> RequestLog::Last(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = last_.find(path);
    if (it == last_.end()) return std::nullopt;
    return it->second;
}

void RequestLog::Clear() {
    std::lock_guard lock(mutex_);
    recent_.clear();
    last_.clear();
}

nlohmann::json RequestLog::ToJson() const {
    std::lock_guard lock(mutex_);
    auto requests = nlohmann::json::array();
    for (const auto& record : recent_)
        requests.push_back(record.ToJson());
    auto last = nlohmann::json::object();
    for (const auto& [path, record] : last_)
        last[path] = record.ToJson();
    return {{"requests", requests}, {"last", last}};
}

}  // namespace devserver
