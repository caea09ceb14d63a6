/*
 * Turns request records into JSON and copies a live request's current state into a record.
 */
#include "tools/devserver/LiveRequest.h"

namespace devserver {

nlohmann::json RequestRecord::ToJson() const {
    auto paramsJson = nlohmann::json::object();
    for (const auto& [key, value] : params) {
        // Equal keys keep their insertion order in the multimap, so a=1 followed by a=2 is shown
        // as "1".
        if (!paramsJson.contains(key)) paramsJson[key] = value;
    }
    return {{"method", method}, {"path", path},   {"query", query}, {"params", paramsJson},
            {"status", status}, {"bytes", bytes}, {"fault", fault}, {"remote_port", remotePort}};
}

RequestRecord LiveRequest::Snapshot() const {
    auto record = arrived_;
    // Two separate atomic reads, so a snapshot taken mid-answer may pair a new status with an
    // older byte count.
    record.status = status_;
    record.bytes = bytes_;
    return record;
}

}  // namespace devserver
