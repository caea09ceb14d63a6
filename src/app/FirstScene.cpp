/*
 * Holds two steps that run at different times: main installs the desktop classes and hooks before
 * the runner starts, and the runner calls BuildFirstScene once the engine exists.
 */
#include "app/FirstScene.h"

#include "engine/core/GameObject.h"
#include "engine/device/DesktopFixAndroidOCrash.h"
#include "engine/device/DesktopNativeExtension.h"
#include "host/boot/Game.h"
#include "host/sdk/services/DesktopRangersAppLog.h"
#include "host/util/UtilityHooks.h"

namespace app {

void InstallDesktopPlatform() {
    engine::DesktopNativeExtension::Register();
    engine::DesktopFixAndroidOCrash::Register();
    host::DesktopRangersAppLog::Register();
    host::InstallUtilityHooks();
}

void BuildFirstScene() {
    engine::GameObject::Create("Game")->AddComponent<host::Game>();
    engine::GameObject::Create("UI");
}

}  // namespace app
