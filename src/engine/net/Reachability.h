#pragma once

#include <cstdint>

namespace engine {

enum class NetworkReachability : int32_t {
    None = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// How the device is connected, from the setting "net.reachability" ("none", "carrier" or
// "lan"; default "lan"), read at every call so tests can change it while the game runs.
class Reachability {
  public:
    static NetworkReachability Current();
};

}  // namespace engine
