// Pointer routing through real graphics: the graphic raycaster under an event system, with
// injected input.
#include "engine/ui/GraphicRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/UIInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::PointerEventData;
using engine::UIInput;
using engine::Vector2;

// Shared by all targets. The fixture's constructor and Click() empty it; a test that runs frames
// itself reads what has gathered since then.
std::vector<std::string> clicks;

// A clickable graphic that notes its clicks and the camera that saw the press.
class Target : public engine::MaskableGraphic,
               public engine::IPointerDownHandler,
               public engine::IPointerClickHandler {
  public:
    // Left empty because only clicks are compared; implementing the interface is what makes the
    // target a receiver of presses.
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& e) override {
        clicks.push_back(gameObject()->name());
        // Read while the event is being handled, so the test can compare it after the frame.
        pressCamera = e.pressEventCamera();
    }
    engine::Camera* pressCamera = nullptr;
};

// Accepts points left of a screen x only.
class LeftOf : public engine::Behaviour, public engine::ICanvasRaycastFilter {
  public:
    bool IsRaycastLocationValid(Vector2 sp, const engine::Camera*) const override {
        // The limit itself is refused: with 230, a point at 220 passes and one at 240 does not. At
        // the default of 0 no point on the screen passes.
        return sp.x < limit;
    }
    float limit = 0;
};

// A 400x300 overlay canvas: a child at anchored position (x, 0) covers screen x from 150 + x to
// 250 + x, y from 100 to 200.
class GraphicRaycast : public ::testing::Test {
  protected:
    // The screen size is set before the canvas is made, as all coordinates in these tests count on
    // a 400x300 screen with its centre at (200, 150).
    GraphicRaycast() {
        clicks.clear();
        engine::Screen::SetSize(400, 300);
        canvas = MakeCanvas("Canvas");
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // The screen size is static and would otherwise carry over into tests that run later in the
    // same program.
    ~GraphicRaycast() override { engine::Screen::SetSize(1280, 720); }

    // Each canvas gets a raycaster of its own; without one its graphics could not be hit.
    Canvas* MakeCanvas(const char* name) {
        GameObject* o = GameObject::Create(name);
        auto* c = o->AddComponent<Canvas>();
        o->AddComponent<engine::GraphicRaycaster>();
        return c;
    }
    // The position is set after the parent, because it is relative to the parent's rectangle.
    // Objects added later become later siblings and so lie on top.
    Target* Add(const char* name, float x, engine::Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetParent(parent ? parent : canvas->transform(), false);
        rect->SetAnchoredPosition({x, 0});
        return o->AddComponent<Target>();
    }
    std::vector<std::string> Click(Vector2 at) {
        clicks.clear();
        UIInput::InjectPress(0, at);
        UIInput::InjectRelease(0, at);
        engine.RunFrame();
        return clicks;
    }

    engine::Engine engine;
    Canvas* canvas = nullptr;
};

using Clicks = std::vector<std::string>;

// a covers x from 150 to 250 and b from 200 to 300. So 180 lies in a alone, 220 and 240 in both,
// and 320 in neither. Each step then takes b out of the way by another means and expects a to get
// the click.
TEST_F(GraphicRaycast, TheTopmostGraphicThatTakesThePointGetsIt) {
    Target* a = Add("a", 0);
    Target* b = Add("b", 50);
    engine.RunFrame();
    EXPECT_EQ(Click({180, 150}), Clicks{"a"});
    EXPECT_EQ(Click({220, 150}), Clicks{"b"}) << "the later sibling draws over the earlier";
    EXPECT_EQ(Click({320, 150}), Clicks{}) << "outside every rectangle";

    b->SetRaycastTarget(false);
    EXPECT_EQ(Click({220, 150}), Clicks{"a"}) << "a graphic that is no target lets it through";
    b->SetRaycastTarget(true);

    auto* filter = b->gameObject()->AddComponent<LeftOf>();
    filter->limit = 230;
    EXPECT_EQ(Click({240, 150}), Clicks{"a"}) << "its filter refuses the point";
    EXPECT_EQ(Click({220, 150}), Clicks{"b"}) << "and accepts this one";
    // Switched off so that from here on the group alone decides.
    filter->SetEnabled(false);

    auto* group = b->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Click({220, 150}), Clicks{"a"}) << "a group that does not block hides it";
    group->SetBlocksRaycasts(true);

    b->gameObject()->transform()->SetSiblingIndex(0);
    EXPECT_EQ(Click({220, 150}), Clicks{"a"}) << "now drawn first, so under a";
    (void)a;
}

TEST_F(GraphicRaycast, AGroupAboveStopsItsWholeSubtree) {
    GameObject* panel = GameObject::Create("panel");
    panel->AddComponent<engine::RectTransform>()->SetParent(canvas->transform(), false);
    Add("below", 0);
    Add("inside", 0, panel->transform())->transform()->SetParent(panel->transform(), false);
    // The panel was created before "below", so it has to be moved behind it in the sibling order
    // for its child to lie on top. It has no graphic and cannot be hit itself.
    panel->transform()->SetSiblingIndex(1);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    engine.RunFrame();
    EXPECT_EQ(Click({200, 150}), Clicks{"inside"});
    // The group sits on the panel, not on "inside", so this shows that it works on the objects
    // below it too.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Click({200, 150}), Clicks{"below"});
}

TEST_F(GraphicRaycast, OverlayCanvasesGoByTheirSortingOrder) {
    Add("back", 0);
    Canvas* front = MakeCanvas("Front");
    GameObject* o = GameObject::Create("front");
    o->AddComponent<engine::RectTransform>()->SetParent(front->transform(), false);
    o->AddComponent<Target>();
    // The first canvas keeps its default order, which lies between this 5 and the -1 set later, so
    // the front canvas goes from above it to below it.
    front->SetSortingOrder(5);
    engine.RunFrame();
    EXPECT_EQ(Click({200, 150}), Clicks{"front"});
    front->SetSortingOrder(-1);
    EXPECT_EQ(Click({200, 150}), Clicks{"back"});
}

// a covers x from 50 to 150 and b from 250 to 350. No move is injected: the release itself brings
// the new position.
TEST_F(GraphicRaycast, PressOnOneReleasedOnAnotherClicksNeither) {
    Add("a", -100);
    Add("b", 100);
    engine.RunFrame();
    UIInput::InjectPress(-1, {110, 150});
    UIInput::InjectRelease(-1, {290, 150});
    engine.RunFrame();
    EXPECT_EQ(clicks, Clicks{});
}

TEST_F(GraphicRaycast, ACameraCanvasHitsThroughItsCameraAndTheClickKnowsIt) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    Target* t = Add("t", 0);
    engine.RunFrame();
    auto* raycaster = canvas->GetComponent<engine::GraphicRaycaster>();
    EXPECT_EQ(raycaster->eventCamera(), camera);
    // A canvas drawn through a camera claims no priority of its own, unlike the overlay canvases,
    // which go by their sorting order.
    EXPECT_EQ(raycaster->sortOrderPriority(), engine::BaseRaycaster::kNoPriority);
    EXPECT_EQ(Click({200, 150}), Clicks{"t"});
    EXPECT_EQ(t->pressCamera, camera);

    // Asks the event system directly, since the handlers never see the hit's distance. The
    // position is all that has to be filled in.
    PointerEventData data(engine::EventSystem::current());
    data.position = {200, 150};
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current()->RaycastAll(data, hits);
    ASSERT_EQ(hits.size(), 1u);
    // The canvas stands at its plane distance in front of the camera, so the hit must be that far
    // away, give or take rounding.
    EXPECT_NEAR(hits[0].distance, canvas->planeDistance(), 1e-3f);
    EXPECT_EQ(Click({5, 5}), Clicks{});
}

}  // namespace
