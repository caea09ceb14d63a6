/*
 * Records each attribution call as a JSON object in a local file; an event's values become a
 * nested object of strings.
 */
#include "host/sdk/services/DesktopAttribution.h"

namespace host {

void DesktopAttribution::InitSDK(const std::string& /*devKey*/, const std::string& appId) {
    file_.Append({{"type", "init"}, {"app_id", appId}});
}

void DesktopAttribution::StartSDK() {
    file_.Append({{"type", "start"}});
}

void DesktopAttribution::SendEvent(const std::string& eventName, const EventValues& values) {
    file_.Append({{"type", "event"}, {"name", eventName}, {"values", values}});
}

}  // namespace host
