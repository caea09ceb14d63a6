/*
 * Prepares the desktop build and creates the objects the game starts with. InstallDesktopPlatform
 * has to run first, as main does it, so that the plug-in classes and hooks are registered by the
 * time BuildFirstScene adds the entry component. The scene is then two trees, "Game" and "UI".
 */
#include "app/FirstScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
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

// The screens of the scripts go under "UI/Canvas"; GUtility.RayCastUI looks up these names.
void BuildFirstScene() {
    // Added before the UI objects exist, so nothing that runs during this call can find
    // "UI/Canvas" yet.
    engine::GameObject::Create("Game")->AddComponent<host::Game>();
    engine::GameObject* ui = engine::GameObject::Create("UI");
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->transform()->SetParent(ui->transform(), false);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->transform()->SetParent(ui->transform(), false);
    events->AddComponent<engine::EventSystem>();
}

}  // namespace app
