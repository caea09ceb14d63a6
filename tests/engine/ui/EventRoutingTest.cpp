/*
 * Injects pointer, key and scroll input into an engine, runs it frame by frame and compares the
 * handler calls that come out. Input queued through UIInput is taken up by the event system during
 * RunFrame. It asks the fake raycaster what lies under each pointer and calls the handler
 * components, which write "object.Event" entries into one shared journal. Frame() empties that
 * journal, runs a single frame and returns what was logged, so the tests check the order of the
 * calls as well as their receivers. Input must be injected before the frame that is meant to see
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeRaycaster.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/UIInput.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputModule.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::UIInput;
using Journal = std::vector<std::string>;

// Shared by every handler in the program, so it outlives a single test: the fixture's constructor
// empties it, and Frame() does so again before each frame. Calls made outside a frame, such as
// SetSelectedGameObject, are read from it directly.
Journal journal;

class Logger : public engine::Behaviour {
  protected:
    // The object's name comes first, so two objects with the same handler type stay apart in one
    // journal: "a.Down" and "b.Down".
    void Log(const char* event) { journal.push_back(gameObject()->name() + "." + event); }
};

class Clickable : public Logger,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler {
  public:
    void OnPointerDown(PointerEventData&) override { Log("Down"); }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData& e) override {
        Log("Click");
        // The journal holds no click count, so it is kept here for the test to read once the frame
        // is over.
        lastClickCount = e.clickCount;
    }
    int lastClickCount = 0;
};

class Draggable : public Logger,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  public:
    void OnInitializePotentialDrag(PointerEventData&) override { Log("InitDrag"); }
    void OnBeginDrag(PointerEventData&) override { Log("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Log("Drag");
        // Adds up over all drags of this object and is not reset when a new one begins, so a test
        // has to read it before it starts a second drag.
        moved = moved + e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Log("EndDrag"); }
    engine::Vector2 moved;
};

class Hoverable : public Logger,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
  public:
    void OnPointerEnter(PointerEventData&) override { Log("Enter"); }
    void OnPointerExit(PointerEventData&) override { Log("Exit"); }
};

class Scrollable : public Logger, public engine::IScrollHandler {
  public:
    void OnScroll(PointerEventData& e) override {
        Log("Scroll");
        // Holds the last scroll only; an earlier value is overwritten.
        delta = e.scrollDelta;
    }
    engine::Vector2 delta;
};

class Droppable : public Logger, public engine::IDropHandler {
  public:
    void OnDrop(PointerEventData&) override { Log("Drop"); }
};

class Focusable : public Logger,
                  public engine::ISelectHandler,
                  public engine::IDeselectHandler,
                  public engine::ISubmitHandler,
                  public engine::IMoveHandler {
  public:
    void OnSelect(engine::BaseEventData&) override { Log("Select"); }
    void OnDeselect(engine::BaseEventData&) override { Log("Deselect"); }
    void OnSubmit(engine::BaseEventData&) override { Log("Submit"); }
    void OnMove(engine::AxisEventData& e) override {
        // Only Up is told apart; the other directions all log as MoveOther.
        Log(e.moveDir == engine::MoveDirection::Up ? "MoveUp" : "MoveOther");
    }
};

// An event system and one fake raycaster; objects get a screen rectangle in the order of
// Hit (topmost first).
class Routing : public ::testing::Test {
  protected:
    // The engine member is already constructed when this body runs, so the objects can be created
    // here. The journal is emptied because entries of the previous test may still be in it.
    Routing() {
        journal.clear();
        GameObject* es = GameObject::Create("EventSystem");
        system = es->AddComponent<engine::EventSystem>();
        raycaster = GameObject::Create("Raycaster")->AddComponent<uitest::FakeRaycaster>();
    }

    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        if (parent) o->transform()->SetParent(parent->transform());
        return o;
    }
    // Hit in the rectangle [x, x + 100) x [0, 100).
    void Hit(GameObject* o, float x) { raycaster->Add(o, engine::Rect(x, 0, 100, 100)); }

    // Emptying first limits the result to this one frame; whatever was logged since the last frame
    // is lost. The journal is returned as a copy, so a later frame does not change a result
    // already taken.
    Journal Frame() {
        journal.clear();
        engine.RunFrame();
        return journal;
    }
    // Queues press and release together, so a single frame handles the whole click. The tests use
    // id -1 for the mouse and ids from 0 up for fingers.
    Journal Click(int id, engine::Vector2 at) {
        UIInput::InjectPress(id, at);
        UIInput::InjectRelease(id, at);
        return Frame();
    }

    // Declared before the pointers and built before the constructor's body, which needs a running
    // engine to create its objects.
    engine::Engine engine;
    engine::EventSystem* system = nullptr;
    uitest::FakeRaycaster* raycaster = nullptr;
};

// Only the label has a rectangle and only the button has a handler, so each event has to climb
// from the hit object to its parent.
TEST_F(Routing, PressAndReleaseOnTheSameObjectClicksTheNearestHandlerAbove) {
    GameObject* button = Make("button");
    GameObject* label = Make("label", button);
    button->AddComponent<Clickable>();
    Hit(label, 0);
    EXPECT_EQ(Click(1, {50, 50}), (Journal{"button.Down", "button.Up", "button.Click"}));
    EXPECT_EQ(system->currentInputModule()->GetPointerEventData(1), nullptr)
        << "a lifted finger is forgotten";
}

// The Up goes to the object that was pressed, not to the one under the pointer at release. Neither
// object handles drags, so the 200 pixel move starts none, and b hears nothing at all.
TEST_F(Routing, PressOnOneReleaseOnAnotherClicksNeither) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    a->AddComponent<Clickable>();
    b->AddComponent<Clickable>();
    Hit(a, 0);
    Hit(b, 200);
    UIInput::InjectPress(-1, {50, 50});
    UIInput::InjectMove(-1, {250, 50});
    UIInput::InjectRelease(-1, {250, 50});
    EXPECT_EQ(Frame(), (Journal{"a.Down", "a.Up"}));
}

// The leaf is the only object hit throughout and has no handler itself. With inner disabled the
// search goes on to outer, and with inner enabled it stops there. Once inner is inactive the leaf
// is inactive in the hierarchy too, and the raycaster skips it.
TEST_F(Routing, DisabledAndMissingHandlersPassTheEventUp) {
    GameObject* outer = Make("outer");
    GameObject* inner = Make("inner", outer);
    GameObject* leaf = Make("leaf", inner);
    outer->AddComponent<Clickable>();
    inner->AddComponent<Clickable>()->SetEnabled(false);
    Hit(leaf, 0);
    EXPECT_EQ(Click(0, {10, 10}), (Journal{"outer.Down", "outer.Up", "outer.Click"}));
    inner->GetComponent<Clickable>()->SetEnabled(true);
    EXPECT_EQ(Click(0, {10, 10}), (Journal{"inner.Down", "inner.Up", "inner.Click"}));
    inner->SetActive(false);
    EXPECT_EQ(Click(0, {10, 10}), Journal{}) << "an inactive hit object is not hit";
}

// A drag that starts on a button inside a scrolling view goes to the view; the button lets go
// without a click.
TEST_F(Routing, DragPastTheThresholdGoesToTheNearestDragHandlerAndCancelsTheClick) {
    GameObject* view = Make("view");
    GameObject* button = Make("button", view);
    GameObject* label = Make("label", button);
    auto* drag = view->AddComponent<Draggable>();
    button->AddComponent<Clickable>();
    Hit(label, 0);
    UIInput::InjectPress(-1, {10, 10});
    // One press finds two receivers, as each kind of event looks for its own nearest handler: the
    // button for Down, the view for the possible drag.
    EXPECT_EQ(Frame(), (Journal{"button.Down", "view.InitDrag"}));
    UIInput::InjectMove(-1, {19, 10});
    EXPECT_EQ(Frame(), Journal{}) << "9 pixels stay under the default threshold of 10";
    // Now 20 pixels from the press, so the drag begins. Its first delta counts from the last
    // position, 30 - 19 = 11, and the next move adds 10. That gives the 21 checked below, without
    // the first 9.
    UIInput::InjectMove(-1, {30, 10});
    // The button gets its Up as soon as the drag begins, because the drag belongs to another
    // object. That is why the release later logs only EndDrag.
    EXPECT_EQ(Frame(), (Journal{"view.BeginDrag", "button.Up", "view.Drag"}));
    UIInput::InjectMove(-1, {40, 12});
    EXPECT_EQ(Frame(), Journal{"view.Drag"});
    UIInput::InjectRelease(-1, {40, 12});
    EXPECT_EQ(Frame(), Journal{"view.EndDrag"});
    // The moves under the threshold are no drag's.
    EXPECT_FLOAT_EQ(drag->moved.x, 21);
    EXPECT_FLOAT_EQ(drag->moved.y, 2);

    // Back on the button and released there: a drag began, so still no click.
    UIInput::InjectPress(-1, {10, 10});
    UIInput::InjectMove(-1, {60, 10});
    UIInput::InjectMove(-1, {10, 10});
    UIInput::InjectRelease(-1, {10, 10});
    // The move to 60 begins the drag and logs the first Drag, and the move back to 10 logs the
    // second. Moves within a frame are handled one by one; taken together they would end where
    // they started and cross nothing.
    EXPECT_EQ(Frame(), (Journal{"button.Down", "view.InitDrag", "view.BeginDrag", "button.Up",
                                "view.Drag", "view.Drag", "view.EndDrag"}))
        << "moves of one frame still cross the threshold";
}

// Here the pressed object is also the dragged one, so its Up is not sent when the drag begins but
// waits for the release. There it comes before the Drop on the object under the pointer, and
// EndDrag is last.
TEST_F(Routing, AnObjectThatTakesClicksAndDragsGetsNoClickAfterADrag) {
    GameObject* card = Make("card");
    card->AddComponent<Clickable>();
    card->AddComponent<Draggable>();
    GameObject* target = Make("target");
    target->AddComponent<Droppable>();
    Hit(card, 0);
    Hit(target, 200);
    // With 30 as the threshold the first move, 25 pixels from the press, starts nothing, though it
    // would cross the default of 10. The second one, 240 pixels away, does.
    system->SetPixelDragThreshold(30);
    UIInput::InjectPress(-1, {10, 10});
    UIInput::InjectMove(-1, {35, 10});
    EXPECT_EQ(Frame(), (Journal{"card.Down", "card.InitDrag"}));
    UIInput::InjectMove(-1, {250, 10});
    UIInput::InjectRelease(-1, {250, 10});
    EXPECT_EQ(Frame(),
              (Journal{"card.BeginDrag", "card.Drag", "card.Up", "target.Drop", "card.EndDrag"}));
}

// Entering climbs from the hit object through its parents. The panel has no rectangle of its own
// and is entered through its children. Going from a to b leaves the panel entered, so only a and b
// are told; moving off both exits the panel as well.
TEST_F(Routing, EnterAndExitStopAtTheCommonAncestor) {
    GameObject* panel = Make("panel");
    GameObject* a = Make("a", panel);
    GameObject* b = Make("b", panel);
    for (GameObject* o : {panel, a, b})
        o->AddComponent<Hoverable>();
    Hit(a, 0);
    Hit(b, 200);
    UIInput::InjectMove(-1, {50, 50});
    EXPECT_EQ(Frame(), (Journal{"a.Enter", "panel.Enter"}));
    EXPECT_TRUE(system->IsPointerOverGameObject());
    UIInput::InjectMove(-1, {250, 50});
    EXPECT_EQ(Frame(), (Journal{"a.Exit", "b.Enter"}));
    UIInput::InjectMove(-1, {500, 50});
    EXPECT_EQ(Frame(), (Journal{"b.Exit", "panel.Exit"}));
    EXPECT_FALSE(system->IsPointerOverGameObject());

    // A finger enters on press and leaves when lifted; the mouse keeps hovering.
    UIInput::InjectPress(3, {50, 50});
    // The mouse still rests at x = 500, outside both rectangles, so these entries come from finger
    // 3 alone.
    EXPECT_EQ(Frame(), (Journal{"a.Enter", "panel.Enter"}));
    EXPECT_TRUE(system->IsPointerOverGameObject(3));
    UIInput::InjectRelease(3, {50, 50});
    EXPECT_EQ(Frame(), (Journal{"a.Exit", "panel.Exit"}));
    EXPECT_FALSE(system->IsPointerOverGameObject(3));
}

// The two presses overlap and end in the opposite order. Each release must find the press of its
// own id, and the journal follows the order in which the events were injected.
TEST_F(Routing, TouchesAreTrackedApart) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    a->AddComponent<Clickable>();
    b->AddComponent<Clickable>();
    Hit(a, 0);
    Hit(b, 200);
    UIInput::InjectPress(0, {50, 50});
    UIInput::InjectPress(1, {250, 50});
    UIInput::InjectRelease(1, {250, 50});
    UIInput::InjectRelease(0, {50, 50});
    EXPECT_EQ(Frame(), (Journal{"a.Down", "b.Down", "b.Up", "b.Click", "a.Up", "a.Click"}));
}

// No press is needed: the scroll carries its own position, hits the item and climbs to the list.
TEST_F(Routing, ScrollGoesToTheNearestScrollHandler) {
    GameObject* list = Make("list");
    GameObject* item = Make("item", list);
    auto* scroll = list->AddComponent<Scrollable>();
    Hit(item, 0);
    UIInput::InjectScroll({50, 50}, {0, -3});
    EXPECT_EQ(Frame(), Journal{"list.Scroll"});
    EXPECT_FLOAT_EQ(scroll->delta.y, -3);
}

// The first two clicks fall in neighbouring frames and count as a double click. The 30 idle frames
// stand for half a second, long enough for the count to start again at 1.
TEST_F(Routing, QuickPressesOfOneObjectCountClicks) {
    GameObject* button = Make("button");
    auto* clicks = button->AddComponent<Clickable>();
    Hit(button, 0);
    Click(-1, {5, 5});
    Click(-1, {5, 5});
    EXPECT_EQ(clicks->lastClickCount, 2);
    engine.RunFrames(30);
    Click(-1, {5, 5});
    EXPECT_EQ(clicks->lastClickCount, 1) << "half a second later it starts again";
}

// The move of 30 pixels has a drag running and a press given up when the view, and the button
// under it, are destroyed. Later input must reach neither: no EndDrag, no Up and no hover left
// behind.
TEST_F(Routing, ObjectsDestroyedMidPressAreLeftAlone) {
    GameObject* view = Make("view");
    GameObject* button = Make("button", view);
    view->AddComponent<Draggable>();
    button->AddComponent<Clickable>();
    Hit(button, 0);
    UIInput::InjectPress(-1, {10, 10});
    UIInput::InjectMove(-1, {40, 10});
    Frame();
    engine::Object::Destroy(view);
    // Gives the destruction a frame of its own before more input arrives. What this frame logs is
    // not checked, as the next Frame() empties the journal.
    engine.RunFrame();
    UIInput::InjectMove(-1, {50, 10});
    UIInput::InjectRelease(-1, {50, 10});
    EXPECT_EQ(Frame(), Journal{});
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

// A click that switches the event system off: the events after it are dropped, and the other
// pointers' presses and drags end without clicks.
class SwitchOff : public Logger, public engine::IPointerClickHandler {
  public:
    void OnPointerClick(PointerEventData&) override {
        Log("Click");
        // Runs while the event system is still in the middle of handling the release that led to
        // this click, so the rest of that frame's queue meets a system that is switched off.
        engine::EventSystem::current()->gameObject()->SetActive(false);
    }
};

// Pointer 1 is dragging the view when pointer 0 clicks. Switching off ends that drag with EndDrag,
// though pointer 1 was never released. Pointer 2's press is queued after the click and dropped, so
// there is no second InitDrag. The order of injection matters: an earlier press of pointer 2 would
// have been handled.
TEST_F(Routing, AHandlerThatSwitchesTheEventSystemOffEndsThePointersSafely) {
    GameObject* off = Make("off");
    off->AddComponent<SwitchOff>();
    GameObject* view = Make("view");
    view->AddComponent<Draggable>();
    Hit(off, 0);
    Hit(view, 200);
    UIInput::InjectPress(1, {250, 50});
    UIInput::InjectMove(1, {290, 50});
    UIInput::InjectPress(0, {50, 50});
    UIInput::InjectRelease(0, {50, 50});
    UIInput::InjectPress(2, {250, 50});
    EXPECT_EQ(Frame(), (Journal{"view.InitDrag", "view.BeginDrag", "view.Drag", "off.Click",
                                "view.EndDrag"}));
    EXPECT_EQ(system->currentInputModule()->GetPointerEventData(1), nullptr);
}

TEST_F(Routing, SelectionTakesSubmitAndMoveAndAPressElsewhereEndsIt) {
    GameObject* field = Make("field");
    GameObject* other = Make("other");
    field->AddComponent<Focusable>();
    other->AddComponent<Clickable>();
    Hit(field, 0);
    Hit(other, 200);
    system->SetSelectedGameObject(field);
    // Selecting calls the handler at once, without a frame, so the journal is read directly;
    // Frame() would empty it first.
    EXPECT_EQ(journal, Journal{"field.Select"});
    UIInput::InjectKey(engine::KeyCode::Return);
    UIInput::InjectKey(engine::KeyCode::UpArrow);
    EXPECT_EQ(Frame(), (Journal{"field.Submit", "field.MoveUp"}));
    UIInput::SetTextInputWanted(true);
    UIInput::InjectKey(engine::KeyCode::Return);
    EXPECT_EQ(Frame(), Journal{}) << "keys belong to the text being edited";
    UIInput::SetTextInputWanted(false);
    Click(-1, {10, 10});
    EXPECT_EQ(system->currentSelectedGameObject(), field) << "pressing it again keeps it";
    // The press ends the old selection before it is delivered, so Deselect comes ahead of Down.
    // The other object handles no selection, which leaves nothing selected.
    EXPECT_EQ(Click(-1, {210, 10}),
              (Journal{"field.Deselect", "other.Down", "other.Up", "other.Click"}));
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
}

// Both objects cover the point, and each is the only target of its raycaster, so both hits have
// depth 0 and priority has to decide: 5 beats 1 at first, then 1 beats 0.
TEST_F(Routing, RaycastersByPriorityThenHitsByTheirKeys) {
    GameObject* low = Make("low");
    GameObject* high = Make("high");
    low->AddComponent<Clickable>();
    high->AddComponent<Clickable>();
    Hit(low, 0);
    auto* front = GameObject::Create("Front")->AddComponent<uitest::FakeRaycaster>();
    front->Add(high, engine::Rect(0, 0, 100, 100));
    front->SetPriority(5);
    raycaster->SetPriority(1);
    EXPECT_EQ(Click(-1, {10, 10}), (Journal{"high.Down", "high.Up", "high.Click"}));
    front->SetPriority(0);
    EXPECT_EQ(Click(-1, {10, 10}), (Journal{"low.Down", "low.Up", "low.Click"}));

    struct Case {
        const char* name;
        engine::RaycastResult a, b;
        bool aFirst;
    };
    // Fills in only the keys being compared, so two results of a case differ in nothing else.
    auto hit = [](int layer, int order, int depth, float distance, int index) {
        engine::RaycastResult r;
        r.sortingLayer = layer;
        r.sortingOrder = order;
        r.depth = depth;
        r.distance = distance;
        r.index = index;
        return r;
    };
    // In the first four rows the key under test favours a while a later key favours b, so a
    // comparer that took the keys in another order would fail. Higher wins for layer, order and
    // depth; lower wins for distance and index.
    const Case cases[] = {
        {"sorting layer first", hit(1, 0, 0, 0, 0), hit(0, 9, 9, 0, 0), true},
        {"then sorting order", hit(0, 1, 0, 0, 0), hit(0, 0, 9, 0, 0), true},
        {"then depth", hit(0, 0, 2, 5, 0), hit(0, 0, 1, 0, 0), true},
        {"then distance", hit(0, 0, 0, 1, 5), hit(0, 0, 0, 2, 0), true},
        {"then index", hit(0, 0, 0, 0, 1), hit(0, 0, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::EventSystem::RaycastComparer(c.a, c.b), c.aFirst) << c.name;
        // A result must not come before itself: sorting needs a strict order, and a comparer that
        // returns true for equals breaks std::sort.
        EXPECT_FALSE(engine::EventSystem::RaycastComparer(c.a, c.a)) << c.name;
    }
}

TEST_F(Routing, EventTriggerCallsTheEntriesOfEachKindAndTakesEveryKind) {
    using Type = engine::EventTrigger::EventTriggerType;
    GameObject* view = Make("view");
    GameObject* card = Make("card", view);
    view->AddComponent<Draggable>();
    auto* trigger = card->AddComponent<engine::EventTrigger>();
    auto entry = [&](Type id, const char* tag) {
        auto e = std::make_shared<engine::EventTrigger::Entry>();
        e->eventID = id;
        // The tag is captured by value, since the listener runs long after this lambda has
        // returned. The pointer stays good because the tags are string literals.
        e->callback->AddListener([tag](engine::BaseEventData& data) {
            // Tells pointer events from the rest: a press on pointer 2 logs "down@2", while a
            // selection carries no pointer and logs the bare tag.
            auto* pointer = dynamic_cast<PointerEventData*>(&data);
            journal.push_back(std::string(tag) +
                              (pointer ? "@" + std::to_string(pointer->pointerId) : ""));
        });
        return e;
    };
    trigger->SetTriggers({entry(Type::PointerDown, "down"), entry(Type::PointerClick, "click1"),
                          nullptr, entry(Type::PointerClick, "click2"),
                          entry(Type::Select, "select")});
    EXPECT_EQ(trigger->triggers().size(), 4u) << "no empty entries";
    Hit(card, 0);
    EXPECT_EQ(Click(2, {10, 10}), (Journal{"down@2", "click1@2", "click2@2"}));
    journal.clear();
    system->SetSelectedGameObject(card);
    EXPECT_EQ(journal, Journal{"select"});

    // It handles drags too, without an entry for them: the view behind gets none.
    UIInput::InjectPress(2, {10, 10});
    // The 50 pixels cross the threshold, so a drag begins on the card and takes the click away,
    // although the release is still over it. Only the entry for the press leaves a trace.
    UIInput::InjectMove(2, {60, 10});
    UIInput::InjectRelease(2, {60, 10});
    EXPECT_EQ(Frame(), Journal{"down@2"});
}

// Uses no fixture, because the first checks need an engine without an event system.
TEST(EventSystemState, CurrentIsTheLastEnabledAndInputWithoutOneIsDropped) {
    engine::Engine engine;
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
    UIInput::InjectPress(-1, {1, 1});
    engine.RunFrame();
    EXPECT_TRUE(UIInput::pointerEvents().empty());
    auto* first = GameObject::Create("a")->AddComponent<engine::EventSystem>();
    auto* second = GameObject::Create("b")->AddComponent<engine::EventSystem>();
    EXPECT_EQ(first->pixelDragThreshold(), 10);
    EXPECT_NE(first->currentInputModule(), nullptr);
    EXPECT_EQ(engine::EventSystem::current(), second);
    second->SetEnabled(false);
    EXPECT_EQ(engine::EventSystem::current(), first);
    UIInput::InjectRelease(-1, {1, 1});
    engine.RunFrame();
    // One event and not two: the press injected before there was an event system has not been kept
    // for later.
    EXPECT_EQ(UIInput::pointerEvents().size(), 1u);
}

}  // namespace
