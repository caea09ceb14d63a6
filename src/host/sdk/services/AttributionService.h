#pragma once

#include <map>
#include <string>

namespace host {

// Install attribution: initialised with the game's developer key and app id, started, then
// told of in-app events by name with string values. Main thread.
class AttributionService {
  public:
    using EventValues = std::map<std::string, std::string>;

    virtual ~AttributionService() = default;

    virtual void InitSDK(const std::string& devKey, const std::string& appId) = 0;
    virtual void StartSDK() = 0;
    virtual void SendEvent(const std::string& eventName, const EventValues& values) = 0;
};

}  // namespace host
