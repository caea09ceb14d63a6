#pragma once

#include "host/script/LuaBridgeBase.h"

namespace host {

// The bridge kind that also forwards every frame (with its delta time) and the application's
// focus, pause and quit events.
class LuaBridgeApplication : public LuaBridgeBase {
  public:
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
};

}  // namespace host
