/*
 * Drives two buttons with injected input and counts the clicks each one reports. Pointer and key
 * events go into UIInput, the next engine frame hands them on through the event system, and the
 * listeners added in SetUp raise the counters that the tests read. Each injection is therefore
 * followed by RunFrame before a result is checked.
 */
#include <gtest/gtest.h>

#include "FakeRaycaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/UIInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::UIInput;

// Button "A" over x 0..100, "B" over x 100..200, both y 0..50, hit by a fake raycaster.
class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* raycaster = GameObject::Create("Raycaster")->AddComponent<uitest::FakeRaycaster>();
        a = GameObject::Create("A")->AddComponent<Button>();
        b = GameObject::Create("B")->AddComponent<Button>();
        raycaster->Add(a->gameObject(), engine::Rect(0, 0, 100, 50));
        raycaster->Add(b->gameObject(), engine::Rect(100, 0, 100, 50));
        a->onClick().AddListener([this] { ++clicksA; });
        b->onClick().AddListener([this] { ++clicksB; });
        engine.RunFrame();
    }

    // Press and release go in separate frames and take separate points, so a test can let go
    // somewhere other than where it pressed.
    void Tap(engine::Vector2 down, engine::Vector2 up) {
        UIInput::InjectPress(0, down);
        engine.RunFrame();
        UIInput::InjectRelease(0, up);
        engine.RunFrame();
    }

    engine::Engine engine;
    engine::EventSystem* events = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    int clicksA = 0;
    int clicksB = 0;
};

TEST_F(ButtonTest, APressAndReleaseOnTheButtonClicksItOnce) {
    Tap({50, 25}, {52, 25});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(events->currentSelectedGameObject(), a->gameObject());
}

TEST_F(ButtonTest, APressOnOneReleasedOnTheOtherClicksNeither) {
    Tap({50, 25}, {150, 25});
    EXPECT_EQ(clicksA + clicksB, 0);
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableOrDisabledTakesNoClick) {
    a->SetInteractable(false);
    Tap({50, 25}, {50, 25});
    // B spans x 100..200, so the tap at 150 tries the disabled case on its own, after the tap at
    // 50 met A, which was enabled but not interactable.
    b->SetEnabled(false);
    Tap({150, 25}, {150, 25});
    EXPECT_EQ(clicksA + clicksB, 0);
}

TEST_F(ButtonTest, SubmitOnTheSelectedButtonClicksIt) {
    events->SetSelectedGameObject(b->gameObject());
    UIInput::InjectKey(engine::KeyCode::Return);
    engine.RunFrame();
    EXPECT_EQ(clicksB, 1);
}

}  // namespace
