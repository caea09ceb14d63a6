// GUtility.RayCastUI over the "UI/Canvas" raycaster and the "UI/EventSystem" event system.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"
#include "host/util/GUtility.h"

namespace {

using engine::GameObject;
using host::GUtility;

class RayCastUI : public ::testing::Test {
  protected:
    RayCastUI() {
        engine::Screen::SetSize(400, 300);
        ui = GameObject::Create("UI");
        canvas = Child("Canvas", ui);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        Child("EventSystem", ui)->AddComponent<engine::EventSystem>();
    }
    ~RayCastUI() override { engine::Screen::SetSize(1280, 720); }

    static GameObject* Child(const char* name, GameObject* parent) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }
    // 100x100 in the middle of the screen.
    void Graphic(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<engine::RectTransform>()->SetParent(canvas->transform(), false);
        o->AddComponent<engine::MaskableGraphic>();
    }

    engine::LogCapture log;
    engine::Engine engine;
    GameObject* ui = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(RayCastUI, TrueOnAnInterfaceObjectUnlessItIsATemplate) {
    Graphic("button");
    EXPECT_TRUE(GUtility::RayCastUI(200, 150));
    EXPECT_FALSE(GUtility::RayCastUI(10, 10)) << "nothing there";
    Graphic("CardTemplate");
    EXPECT_FALSE(GUtility::RayCastUI(200, 150)) << "the topmost hit is a template";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "RayCastUI"));
}

TEST_F(RayCastUI, AMissingPartIsFalseWithOneWarning) {
    Graphic("button");
    engine::Object::Destroy(GameObject::Find("UI/EventSystem"));
    engine.RunFrame();
    EXPECT_FALSE(GUtility::RayCastUI(200, 150));
    EXPECT_EQ(log.Count("GUtility.RayCastUI: no event system on \"UI/EventSystem\""), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GUtility.RayCastUI"));
}

}  // namespace
