#include "app/FirstScene.h"

#include "engine/core/GameObject.h"
#include "host/boot/Game.h"
#include "host/plugins/DesktopFixAndroidOCrash.h"
#include "host/plugins/DesktopNativeExtension.h"
#include "host/plugins/DesktopRangersAppLog.h"
#include "host/util/UtilityHooks.h"

namespace app {

void InstallDesktopPlatform() {
    host::DesktopNativeExtension::Register();
    host::DesktopFixAndroidOCrash::Register();
    host::DesktopRangersAppLog::Register();
    host::InstallUtilityHooks();
}

void BuildFirstScene() {
    engine::GameObject::Create("Game")->AddComponent<host::Game>();
    engine::GameObject::Create("UI");
}

}  // namespace app
