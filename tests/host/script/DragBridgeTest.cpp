// LuaBridgeDragable under the event system: real drags, from injected pointer input through the
// graphic raycaster, reach the script.
#include <gtest/gtest.h>

#include "ScriptHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/UIInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;
using engine::UIInput;

class DragBridge : public scripttest::ScriptHost {
  protected:
    DragBridge() {
        // This size puts the centre at (200, 150), so the card covers x 150 to 250 and y 100 to
        // 200, and the press below lands on it.
        engine::Screen::SetSize(400, 300);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // 100x100 in the middle of the screen.
        GameObject* card = GameObject::Create("card");
        card->AddComponent<engine::RectTransform>()->SetParent(canvas->transform(), false);
        card->AddComponent<engine::MaskableGraphic>();
    }
    // The size is set through a static call and outlives the fixture, so later tests are given a
    // fixed one.
    ~DragBridge() override { engine::Screen::SetSize(1280, 720); }
};

TEST_F(DragBridge, BeginDragAndEndReachTheScriptWithThePointerData) {
    // Fields are copied out of data during the call, so the later checks see the values of that
    // moment.
    ASSERT_TRUE(Run(R"lua(
        calls = {}
        local function record(name)
            return function(self, data)
                calls[#calls + 1] = {name = name, self = self, x = data.position.x,
                                     dx = data.delta.x, dragging = data.dragging,
                                     press = data.pressPosition.x, id = data.pointerId}
            end
        end
        me = {}
        LuaBridgeBase.Bind(LuaBridgeType.Dragable, Engine.GameObject.Find("card"), me, {
            {BehaviourFunc.OnBeginDrag, record("begin")},
            {BehaviourFunc.OnDrag, record("drag")},
            {BehaviourFunc.OnEndDrag, record("end")},
        })
    )lua"));
    engine.RunFrame();
    UIInput::InjectPress(0, {200, 150});
    engine.RunFrame();
    // Five pixels must not start a drag: the first recorded call has x 230, not 205.
    UIInput::InjectMove(0, {205, 150});
    engine.RunFrame();
    // Starts the drag and moves it in one frame: begin is recorded at 230, then a drag with delta
    // 230 - 205 = 25.
    UIInput::InjectMove(0, {230, 150});
    engine.RunFrame();
    // Move and release share a frame, so the last step (260 - 230 = 30) has to arrive as a drag
    // before the end. At x 260 the pointer is past the card's edge at 250, yet the card still gets
    // both calls.
    UIInput::InjectMove(0, {260, 150});
    UIInput::InjectRelease(0, {260, 150});
    engine.RunFrame();
    EXPECT_TRUE(Run(R"lua(
        local names = {}
        for i, c in ipairs(calls) do
            names[i] = c.name
            assert(rawequal(c.self, me), "self first")
            assert(c.press == 200 and c.id == 0, "the press position and the finger")
        end
        assert(table.concat(names, " ") == "begin drag drag end", table.concat(names, " "))
        assert(calls[1].x == 230 and calls[2].dx == 25 and calls[3].dx == 30)
        assert(calls[2].dragging, "a drag in progress says so")
    )lua"));
}

}  // namespace
