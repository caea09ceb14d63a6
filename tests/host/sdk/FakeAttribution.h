#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/sdk/services/AttributionService.h"

namespace host {

// An attribution service that records what it was sent.
class FakeAttribution : public AttributionService {
  public:
    void InitSDK(const std::string& devKey, const std::string& appId) override {
        inits.emplace_back(devKey, appId);
    }
    void StartSDK() override { ++starts; }
    void SendEvent(const std::string& eventName, const EventValues& values) override {
        events.emplace_back(eventName, values);
    }

    std::vector<std::pair<std::string, std::string>> inits;  // (dev key, app id)
    int starts = 0;
    std::vector<std::pair<std::string, EventValues>> events;
};

}  // namespace host
