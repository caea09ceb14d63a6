/*
 * Keeps one process-wide slot for each outside service. The getters go through OrDesktop, which
 * fills an empty slot on first use, and the setters go through Install; both take the same mutex.
 * A getter hands out a plain reference that outlives the lock but does not own the service, so a
 * caller must not hold on to it across a Set call or Reset.
 */
#include "host/sdk/services/SdkServices.h"

#include <utility>

#include "engine/core/Mutex.h"
#include "host/sdk/services/DesktopAdMediation.h"
#include "host/sdk/services/DesktopAttribution.h"
#include "host/sdk/services/DesktopFacebookLogin.h"

namespace host {

namespace {

struct Installed {
    engine::Mutex mutex;
    std::shared_ptr<AdMediationService> ads GUARDED_BY(mutex);
    std::shared_ptr<AttributionService> attribution GUARDED_BY(mutex);
    std::shared_ptr<FacebookLoginService> facebook GUARDED_BY(mutex);
};

// Built on the first call, and the language makes that construction safe between threads.
Installed& Services() {
    static Installed installed;
    return installed;
}

// The check and the construction share one lock, so two first callers cannot make two desktop
// services.
template <class Desktop, class Service>
Service& OrDesktop(std::shared_ptr<Service> Installed::*slot) {
    Installed& services = Services();
    engine::MutexLock lock(services.mutex);
    auto& service = services.*slot;
    if (!service) service = std::make_shared<Desktop>();
    return *service;
}

// The replaced service goes after the lock is released: a desktop one joins its thread.
template <class Service>
void Install(std::shared_ptr<Service> Installed::*slot, std::shared_ptr<Service> service) {
    Installed& services = Services();
    // Must stay declared before `lock`: locals are destroyed in reverse order, so the old service
    // is let go once the mutex is free.
    std::shared_ptr<Service> old;
    engine::MutexLock lock(services.mutex);
    old = std::exchange(services.*slot, std::move(service));
}

}  // namespace

AdMediationService& SdkServices::Ads() {
    return OrDesktop<DesktopAdMediation>(&Installed::ads);
}

AttributionService& SdkServices::Attribution() {
    return OrDesktop<DesktopAttribution>(&Installed::attribution);
}

FacebookLoginService& SdkServices::Facebook() {
    return OrDesktop<DesktopFacebookLogin>(&Installed::facebook);
}

void SdkServices::SetAds(std::shared_ptr<AdMediationService> service) {
    Install(&Installed::ads, std::move(service));
}

void SdkServices::SetAttribution(std::shared_ptr<AttributionService> service) {
    Install(&Installed::attribution, std::move(service));
}

void SdkServices::SetFacebook(std::shared_ptr<FacebookLoginService> service) {
    Install(&Installed::facebook, std::move(service));
}

// A null slot counts as not installed. The slots are emptied under separate locks, so another
// thread may find one emptied before the next.
void SdkServices::Reset() {
    SetAds(nullptr);
    SetAttribution(nullptr);
    SetFacebook(nullptr);
}

}  // namespace host
