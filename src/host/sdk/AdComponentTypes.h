#pragma once

namespace host {

// Makes RewardAd and InterstitialAd known to the engine's component registry, so that scene and
// template documents can carry them with their "adUnitId" and "adPlacement" fields. Main
// thread, before the first document loads.
void RegisterAdComponentTypes();

}  // namespace host
