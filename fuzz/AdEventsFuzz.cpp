// The ad plug-in's message entry points with their string arguments: pairs of a message name
// and its argument, NUL-separated, delivered to a started rewarded-ad component whose callbacks
// are all set, then the frame that runs the queued callbacks.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/GameObject.h"
#include "host/sdk/RewardAd.h"
#include "support/FuzzInput.h"

namespace {

struct World {
    engine::Engine engine{std::make_unique<engine::FixedStepClock>()};
    host::RewardAd* ad = nullptr;
    std::string received;

    World() {
        ad = engine::GameObject::Create("Ads")->AddComponent<host::RewardAd>();
        ad->onAdLoaded = [this] { received += "loaded"; };
        ad->onAdFailedToLoad = [this](int32_t code, std::string msg) {
            received += std::to_string(code) + msg;
        };
        ad->onAdShow = [this] { received += "show"; };
        ad->onAdFailedToShow = [this] { received += "failedToShow"; };
        ad->onAdClose = [this](bool earned) { received += earned ? "earned" : "close"; };
        engine.RunFrame();
    }
};

// Never destroyed: the engine's tables are statics of their own, which may go first at exit.
World& TheWorld() {
    static auto* world = new World;
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& world = TheWorld();
    auto parts = fuzz::Parts(fuzz::Text(data, size));
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        world.ad->gameObject()->SendMessage(parts[i], std::string(parts[i + 1]));
    world.engine.RunFrame();
    world.received.clear();
    return 0;
}
