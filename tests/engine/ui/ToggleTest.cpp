/*
 * Tests how toggles behave alone and inside a group: who is turned off when another goes on, which
 * changes are reported, and when a change is refused. The fixture puts three toggles in one group,
 * subscribes a listener to each and runs one frame, after which the first is on. Tests then click
 * by calling the pointer handler directly and compare two views, the current states and the shared
 * log of changes. Tests that check the log clear it first, so entries from setup do not count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using engine::GameObject;
using engine::Toggle;
using engine::ToggleGroup;

// Three toggles a, b, c in one group; every change is logged as "a:1" / "b:0".
class ToggleTest : public ::testing::Test {
  protected:
    // The group is assigned before the listener, and the frame runs last. The lambda copies the
    // `name` pointer, which stays valid after the loop because it points to a string literal.
    void SetUp() override {
        group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
        for (const char* name : {"a", "b", "c"}) {
            Toggle* toggle = GameObject::Create(name)->AddComponent<Toggle>();
            toggle->SetGroup(group);
            toggle->onValueChanged().AddListener([this, name](bool on) {
                changes.push_back(std::string(name) + (on ? ":1" : ":0"));
            });
            toggles.push_back(toggle);
        }
        engine.RunFrame();
    }

    // Skips raycasting and the event system, so a toggle needs no canvas or rectangle to be
    // clicked here.
    void Click(Toggle* toggle) {
        engine::PointerEventData click;
        toggle->OnPointerClick(click);
    }

    // Lists the states in creation order a, b, c, so {false, true, false} means that only b is on.
    std::vector<bool> States() const {
        std::vector<bool> on;
        for (const Toggle* t : toggles)
            on.push_back(t->isOn());
        return on;
    }

    engine::Engine engine;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, AGroupThatMayNotBeAllOffStartsWithTheFirstOn) {
    // Nothing in the fixture turns a toggle on; the group did so itself by the end of SetUp,
    // because switching all off is not allowed by default.
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(group->AnyTogglesOn());
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[0]);
}

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffReportingEach) {
    changes.clear();
    Click(toggles[1]);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // The order matters: a is reported off before b is reported on.
    EXPECT_EQ(changes, (std::vector<std::string>{"a:0", "b:1"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(ToggleTest, TheLastOneOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
    changes.clear();
    // Here a is the only toggle on, so turning it off would leave the group with none. The same
    // click goes through below once the group allows that.
    Click(toggles[0]);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(changes.empty()) << "a refused change is not reported";

    group->SetAllowSwitchOff(true);
    Click(toggles[0]);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"a:0"}));
}

TEST_F(ToggleTest, WithoutNotifyChangesTheGroupSilently) {
    changes.clear();
    // The silence covers the whole group: c goes on and a goes off, and neither reaches its
    // listener.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, SetAllTogglesOffEvenWhenSwitchingOffIsNotAllowed) {
    changes.clear();
    group->SetAllTogglesOff();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    // Only a was on, so only a is reported; b and c do not change. The rule against switching off
    // still reads as in force afterwards.
    EXPECT_EQ(changes, (std::vector<std::string>{"a:0"}));
    EXPECT_FALSE(group->allowSwitchOff());
}

TEST_F(ToggleTest, AToggleThatIsNotInteractableOrOutOfItsGroupActsAlone) {
    toggles[1]->SetInteractable(false);
    Click(toggles[1]);
    EXPECT_FALSE(toggles[1]->isOn());

    // Once outside the group, c neither turns a off nor is turned off by it, so both end up on and
    // the log holds c alone.
    toggles[2]->SetGroup(nullptr);
    changes.clear();
    Click(toggles[2]);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(changes, (std::vector<std::string>{"c:1"}));
    // A disabled member leaves the group; the rest still keep one on.
    toggles[0]->SetEnabled(false);
    // c left through SetGroup(nullptr) and a by being disabled, which leaves b. No frame runs in
    // between, so both departures must take effect at once.
    EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(ToggleTest, ItsGraphicShowsOnlyWhileOn) {
    auto* check = GameObject::Create("Check")->AddComponent<engine::Graphic>();
    // Without a transition the alpha must jump to its end value, so it can be read straight after
    // the click with no frame in between.
    toggles[0]->SetToggleTransition(Toggle::ToggleTransition::None);
    toggles[0]->SetGraphic(check);
    EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 1);
    // Clicking b turns a off through the group, so the graphic must also follow changes that did
    // not come from a click on its own toggle.
    Click(toggles[1]);
    EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 0);
}

}  // namespace
