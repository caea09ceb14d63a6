/*
 * Maps one text setting to a connection kind by exact, case-sensitive match; "LAN", for example,
 * logs a warning at that call and still counts as lan.
 */
#include "engine/net/Reachability.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

NetworkReachability Reachability::Current() {
    std::string value = Settings::Get("net.reachability", "lan");
    if (value == "none") return NetworkReachability::None;
    if (value == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (value != "lan") {
        Log::Warning("net.reachability: unknown value \"{0}\", using lan", value);
    }
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace engine
