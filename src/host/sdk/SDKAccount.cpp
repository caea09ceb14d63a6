/*
 * Carries real-name verification results over to the main thread and hands them to the table that
 * Init stored.
 */
#include "host/sdk/SDKAccount.h"

#include "host/sdk/MainThread.h"

namespace host {

void SDKAccount::Init(std::shared_ptr<Table> tbl) {
    _luaTbl = std::move(tbl);
}

void SDKAccount::RealNameVerifiedSuccess(const std::string& msg) {
    RunOnMainThread([msg] { _Deliver(true, msg); });
}

void SDKAccount::RealNameVerifiedFail(const std::string& msg) {
    RunOnMainThread([msg] { _Deliver(false, msg); });
}

void SDKAccount::_Deliver(bool verified, const std::string& msg) {
    // The local copy keeps the table alive even if its callback calls Init and replaces _luaTbl.
    if (auto table = _luaTbl) table->OnRealNameVerified(verified, msg);
}

}  // namespace host
