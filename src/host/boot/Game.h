#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/task/Task.h"
#include "host/boot/AndroidBackKey.h"

namespace lua {
class State;
class Registration;
}  // namespace lua

namespace host {

// The entry component: brings the device side up in its fixed order, starts the Lua bridge
// and hands control to the main script "auto_update".
class Game : public engine::Behaviour {
  public:
    Game();
    ~Game() override;

    // The script's back-key handler; set through PhoneUtility.RegistOnAndroidBackKey.
    static inline std::function<void()>& onAndroidBackKey = AndroidBackKey::handler;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;

    static std::optional<std::vector<std::byte>> LuasLoader(const std::string& fn);

  private:
    void LogDeviceInfo();
    void InitLua();
    void OnLuaReady();
    engine::Task AFTrackOpen();
    engine::Task RegisterExports();
    void PostSetAndroidFullScreen();

    // Closes when the component is freed. At the engine's end that comes after every object's
    // OnDestroy, so the scripts' destroy handlers still run.
    std::unique_ptr<lua::State> lua;
    std::unique_ptr<lua::Registration> registration_;
    bool track_open = false;
};

}  // namespace host
