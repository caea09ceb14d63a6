/*
 * Keeps one slot for each outside service, with one mutex over all the slots. A getter fills an
 * empty slot with the desktop class, a setter swaps the slot's content, and Reset empties the
 * slots through the setters.
 */
#include "host/sdk/services/SdkServices.h"

#include <mutex>
#include <utility>

#include "host/sdk/services/DesktopAdMediation.h"
#include "host/sdk/services/DesktopAttribution.h"
#include "host/sdk/services/DesktopFacebookLogin.h"

namespace host {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<AdMediationService> ads;
    std::shared_ptr<AttributionService> attribution;
    std::shared_ptr<FacebookLoginService> facebook;
};

Installed& Services() {
    // Made at the first call, so use during static initialization finds it ready.
    static Installed installed;
    return installed;
}

template <class Desktop, class Service>
Service& OrDesktop(std::shared_ptr<Service>& slot) {
    std::lock_guard lock(Services().mutex);
    // Made under the lock, so two callers cannot make two. The mutex is not recursive: a desktop
    // constructor must not come back to SdkServices.
    if (!slot) slot = std::make_shared<Desktop>();
    // The reference does not own the service; replacing the slot may destroy it.
    return *slot;
}

// The replaced service goes after the lock is released: a desktop one joins its thread.
template <class Service>
void Install(std::shared_ptr<Service>& slot, std::shared_ptr<Service> service) {
    // Declared before the lock, so it is destroyed after the lock.
    std::shared_ptr<Service> old;
    std::lock_guard lock(Services().mutex);
    old = std::exchange(slot, std::move(service));
}

}  // namespace

AdMediationService& SdkServices::Ads() {
    return OrDesktop<DesktopAdMediation>(Services().ads);
}

AttributionService& SdkServices::Attribution() {
    return OrDesktop<DesktopAttribution>(Services().attribution);
}

FacebookLoginService& SdkServices::Facebook() {
    return OrDesktop<DesktopFacebookLogin>(Services().facebook);
}

void SdkServices::SetAds(std::shared_ptr<AdMediationService> service) {
    Install(Services().ads, std::move(service));
}

void SdkServices::SetAttribution(std::shared_ptr<AttributionService> service) {
    Install(Services().attribution, std::move(service));
}

void SdkServices::SetFacebook(std::shared_ptr<FacebookLoginService> service) {
    Install(Services().facebook, std::move(service));
}

void SdkServices::Reset() {
    SetAds(nullptr);
    SetAttribution(nullptr);
    SetFacebook(nullptr);
}

}  // namespace host
