#pragma once

#include <memory>

#include "host/sdk/services/AdMediationService.h"
#include "host/sdk/services/AttributionService.h"
#include "host/sdk/services/FacebookLoginService.h"

namespace host {

// The outside services the game talks to. Each is the desktop implementation until another
// one is installed (tests install fakes). Main thread.
class SdkServices {
  public:
    static AdMediationService& Ads();
    static AttributionService& Attribution();
    static FacebookLoginService& Facebook();

    static void SetAds(std::shared_ptr<AdMediationService> service);
    static void SetAttribution(std::shared_ptr<AttributionService> service);
    static void SetFacebook(std::shared_ptr<FacebookLoginService> service);
    // Drops every service; the next use makes the desktop one again.
    static void Reset();
};

}  // namespace host
