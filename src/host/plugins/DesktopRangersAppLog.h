#pragma once

namespace host {

// The desktop build's analytics plug-in class "com.quendral.larkspin.RangersAppLog" on the
// Android class bridge:
// - "onEventV3"(label, paramJson) appends {"type": "event", "label", "params"} to
//   <data>/sdk/analytics.jsonl ("params" parsed when it is JSON, else kept as text);
// - "getAbConfig"(key, defaultValue) answers the setting "sdk.analytics.ab_config.<key>", or
//   the default when it is not set;
// - "getSSID"() answers one id made at the first call and kept in <data>/sdk/analytics_ids.json.
class DesktopRangersAppLog {
  public:
    static constexpr const char* kEventsFile = "analytics.jsonl";
    static constexpr const char* kIdsFile = "analytics_ids.json";
    static constexpr const char* kAbConfigPrefix = "sdk.analytics.ab_config.";

    static void Register();
};

}  // namespace host
