// The gateway's two answers: the parameters answer (with its profile text inside), a NUL, then
// the version answer, each read as an update pass reads them and its values taken as the pass
// takes them.
#include "host/update/Updater.h"
#include "support/FuzzInput.h"

using host::Updater;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parts = fuzz::Parts(fuzz::Text(data, size));
    if (Updater::ReadGatewayParams(parts[0])) {
        for (const char* key : {"client_ver", "update_url", "profile"})
            Updater::GetGateWayParam(key);
        for (const char* key : {"force", "res_url"})
            Updater::GetGateWayProfileParam(key);
    }
    if (parts.size() < 2) return 0;
    if (auto version = Updater::ReadVersionAnswer(parts[1])) {
        version->GetVersionCode();
        version->GetVersion();
    }
    return 0;
}
