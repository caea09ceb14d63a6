// A scroll view driven from Lua: injected pointer input drags it, a Lua listener hears its
// value-changed event, and after RemoveListener hears nothing more.
#include <gtest/gtest.h>

#include "ScriptHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class ScrollViewScript : public scripttest::ScriptHost {
  protected:
    ScrollViewScript() {
        engine::Screen::SetSize(400, 300);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // 200 x 200 in the middle of the screen, showing the top of a 1000 high column.
        GameObject* view = GameObject::Create("View");
        auto* viewRect = view->AddComponent<RectTransform>();
        viewRect->SetParent(canvas->transform(), false);
        viewRect->SetSizeDelta({200, 200});
        view->AddComponent<engine::MaskableGraphic>();
        auto* content = GameObject::Create("Content")->AddComponent<RectTransform>();
        content->SetParent(viewRect, false);
        // Anchors and pivot all sit at the top left, so an anchored position of zero lines the
        // column's top up with the view's, and a positive y moves it up. The scroll range is 1000
        // - 200 = 800.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({200, 1000});
        content->SetAnchoredPosition({0, 0});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }
    // The screen size is static and would carry over into the next test, so it is set to 1280 x
    // 720 again.
    ~ScrollViewScript() override { engine::Screen::SetSize(1280, 720); }

    // Runs the code and then one frame, so the input it injects is handled before the next step
    // injects more. The frame runs even when the code fails.
    bool Step(const char* lua) {
        bool ok = Run(lua);
        engine.RunFrame();
        return ok;
    }
};

TEST_F(ScrollViewScript, ALuaListenerHearsADragUntilItIsRemoved) {
    engine.RunFrame();
    ASSERT_TRUE(Step(R"lua(
        scroll = Engine.GameObject.Find("View"):GetComponent(Engine.ScrollRect)
        seen = {}
        function onScroll(position) seen[#seen + 1] = position end
        -- Registered exactly once however often this runs, as a recycling list does.
        for _ = 1, 2 do
            scroll.onValueChanged:RemoveListener(onScroll)
            scroll.onValueChanged:AddListener(onScroll)
        end
        Engine.UIInput.Press(200, 150, 0)
    )lua"));
    // The pointer travels 60 in all, yet the content moves by 30: the first move begins the drag
    // and the second counts from there, 210 - 180. The listener is told once, with a normalized y
    // of 1 - 30 / 800 = 0.9625.
    ASSERT_TRUE(Step("Engine.UIInput.Move(200, 180, 0)"));
    ASSERT_TRUE(Step("Engine.UIInput.Move(200, 210, 0)"));
    EXPECT_TRUE(Run(R"lua(
        assert(#seen == 1, "told once: " .. #seen)
        assert(math.abs(seen[1].y - (1 - 30 / 800)) < 1e-5, "the normalized position " .. seen[1].y)
        assert(scroll.content.anchoredPosition.y == 30, "dragged up by 30")
        scroll.onValueChanged:RemoveListener(onScroll)
        Engine.UIInput.Release(200, 210, 0)
    )lua"));
    // The content keeps moving during these frames, which would mean more value changes for a
    // listener still attached. That is why an unchanged count afterwards proves the removal and
    // not merely a list at rest.
    engine.RunFrames(3);
    EXPECT_TRUE(Run(R"lua(
        assert(scroll.content.anchoredPosition.y > 30, "it coasts on after the release")
        assert(#seen == 1, "a removed listener hears nothing")
        assert(scroll.onValueChanged.listenerCount == 0)
    )lua"));
}

}  // namespace
