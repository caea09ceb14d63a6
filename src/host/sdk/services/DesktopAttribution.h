#pragma once

#include "host/sdk/services/AttributionService.h"
#include "host/sdk/services/JsonLinesFile.h"

namespace host {

// The desktop build's install attribution: every call becomes a line of
// <data>/sdk/attribution.jsonl ({"type": "init"|"start"|"event", ...}). The developer key is
// not written: it is the game's credential with the service.
class DesktopAttribution : public AttributionService {
  public:
    static constexpr const char* kFileName = "attribution.jsonl";

    void InitSDK(const std::string& devKey, const std::string& appId) override;
    void StartSDK() override;
    void SendEvent(const std::string& eventName, const EventValues& values) override;

    const JsonLinesFile& File() const { return file_; }

  private:
    JsonLinesFile file_{kFileName};
};

}  // namespace host
