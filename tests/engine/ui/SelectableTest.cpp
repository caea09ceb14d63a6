/*
 * Checks how a Selectable turns pointer, selection and interactability changes into a state, shows
 * that state as a tint or a swapped sprite, and passes the selection on when arrows are pressed.
 * The fixture builds an event system, a panel and a control below it, then runs one frame before
 * each test body. Tests call the event handlers directly and read the outcome from the canvas
 * renderer, the image or the event system, with no further frame in between. The navigation and
 * sprite tests build their own scenes, and create the engine before the objects they make.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::Graphic;
using engine::RectTransform;
using engine::Selectable;
using State = Selectable::SelectionState;

// The RectTransform goes on first because parenting is done through it. With a null parent the
// object is left unparented, as the panel and the navigation targets are.
GameObject* Node(const char* name, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name);
    auto* rect = object->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent->transform(), false);
    return object;
}

// A selectable inside "Panel", tinting its own graphic with a distinct colour per state at once.
class SelectableTest : public ::testing::Test {
  public:
    // The fixture's members are public because the step lambdas reach them through a
    // SelectableTest reference, and C++ does not let a derived test class use protected members
    // that way.
    void SetUp() override {
        events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        panel = Node("Panel");
        GameObject* object = Node("Control", panel);
        graphic = object->AddComponent<Graphic>();
        selectable = object->AddComponent<Selectable>();
        // The five colours differ in red, so one float is enough to tell the states apart: 0.1
        // normal, 0.2 highlighted, 0.3 pressed, 0.4 selected, 0.5 disabled. The disabled colour
        // also halves alpha.
        engine::ColorBlock colors;
        colors.normalColor = Color(0.1f, 0, 0);
        colors.highlightedColor = Color(0.2f, 0, 0);
        colors.pressedColor = Color(0.3f, 0, 0);
        colors.selectedColor = Color(0.4f, 0, 0);
        colors.disabledColor = Color(0.5f, 0, 0, 0.5f);
        // With a longer fade the checks that read the tint straight after an event would no longer
        // be sure to see its final colour.
        colors.fadeDuration = 0;
        selectable->SetColors(colors);
        engine.RunFrame();
    }

    // Reads the renderer's colour, where the tint lands, and not graphic->color(), which the tint
    // must leave alone.
    Color Tint() const { return graphic->canvasRenderer()->GetColor(); }

    // Declared before the pointers so that it exists by the time SetUp creates objects. The
    // fixture does not delete what the pointers refer to.
    engine::Engine engine;
    engine::EventSystem* events = nullptr;
    GameObject* panel = nullptr;
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    engine::PointerEventData pointer;
};

// The steps build on each other: each acts on the state the previous one left, so their order is
// part of the test.
TEST_F(SelectableTest, PointerAndSelectionMoveItThroughItsStatesAndTints) {
    EXPECT_EQ(selectable->targetGraphic(), graphic) << "its own graphic by default";
    struct Step {
        const char* what;
        // A plain function pointer is enough since the lambdas capture nothing; the fixture comes
        // in as the argument.
        void (*act)(SelectableTest&);
        State state;
        float red;
    };
    // The order shows which state wins. Pressed beats highlighted while the pointer is over the
    // control; after release the control is selected, and that beats highlighted too. The exit
    // therefore changes nothing visible, and since the pointer has already left, deselecting falls
    // back to normal and not to highlighted.
    const Step steps[] = {
        {"made", [](SelectableTest&) {}, State::Normal, 0.1f},
        {"enter", [](SelectableTest& t) { t.selectable->OnPointerEnter(t.pointer); },
         State::Highlighted, 0.2f},
        {"down", [](SelectableTest& t) { t.selectable->OnPointerDown(t.pointer); }, State::Pressed,
         0.3f},
        {"up", [](SelectableTest& t) { t.selectable->OnPointerUp(t.pointer); }, State::Selected,
         0.4f},
        {"exit", [](SelectableTest& t) { t.selectable->OnPointerExit(t.pointer); }, State::Selected,
         0.4f},
        {"deselect", [](SelectableTest& t) { t.events->SetSelectedGameObject(nullptr); },
         State::Normal, 0.1f},
        {"not interactable", [](SelectableTest& t) { t.selectable->SetInteractable(false); },
         State::Disabled, 0.5f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        EXPECT_EQ(selectable->currentSelectionState(), step.state);
        EXPECT_FLOAT_EQ(Tint().r, step.red);
    }
    // The last step left the control disabled, so its alpha of 0.5 proves that the whole colour is
    // applied and not just red.
    EXPECT_FLOAT_EQ(Tint().a, 0.5f);
    EXPECT_EQ(graphic->color(), Color::white()) << "the tint leaves the graphic's own colour";
}

// Interactability is inherited: the control's own flag is never touched here, yet the group on its
// parent disables it.
TEST_F(SelectableTest, ACanvasGroupAboveThatForbidsInteractionDisablesIt) {
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(selectable->IsInteractable());
    EXPECT_FLOAT_EQ(Tint().r, 0.5f) << "the group's change shows at once";

    // A group on the control itself that ignores its parents cuts off the panel's group, so the
    // control is interactable again and its tint returns from 0.5 to the normal 0.1.
    auto* own = selectable->gameObject()->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_TRUE(selectable->IsInteractable());
    EXPECT_FLOAT_EQ(Tint().r, 0.1f);
}

// The multiplier of 2 turns the normal red of 0.1 into 0.2, and the highlighted 0.2 into 0.4 at
// the end.
TEST_F(SelectableTest, TheMultiplierScalesTheTintAndNoneLeavesIt) {
    engine::ColorBlock colors = selectable->colors();
    colors.colorMultiplier = 2;
    selectable->SetColors(colors);
    EXPECT_FLOAT_EQ(Tint().r, 0.2f);
    selectable->SetTransition(Selectable::Transition::None);
    EXPECT_EQ(Tint(), Color::white()) << "changing the transition clears the old tint";
    // With no transition the enter event leaves the tint white, but the state is still tracked.
    // That is why switching back to ColorTint shows the highlighted colour without a new event.
    selectable->OnPointerEnter(pointer);
    EXPECT_EQ(Tint(), Color::white());
    selectable->SetTransition(Selectable::Transition::ColorTint);
    EXPECT_FLOAT_EQ(Tint().r, 0.4f) << "the pointer still over it: highlighted, doubled";
}

TEST(SelectableNavigation, ArrowsSelectTheNearestInteractableOneThatWay) {
    engine::Engine engine;
    auto* events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Places an unparented selectable at a given point; navigation is judged from these positions
    // alone.
    auto make = [](const char* name, float x, float y) {
        GameObject* object = Node(name);
        object->transform()->SetPosition({x, y, 0});
        return object->AddComponent<Selectable>();
    };
    Selectable* left = make("Left", -200, 0);
    Selectable* middle = make("Middle", 0, 0);
    Selectable* right = make("Right", 200, 10);
    Selectable* far = make("Far", 400, 0);
    Selectable* above = make("Above", 0, 300);
    // Sends the arrow to whatever is selected now and returns what is selected afterwards, so
    // consecutive calls walk on from each other. Something must already be selected, since the
    // current object is dereferenced without a check.
    auto move = [&](engine::MoveDirection direction) {
        engine::AxisEventData data;
        data.moveDir = direction;
        auto* current = events->currentSelectedGameObject()->GetComponent<Selectable>();
        current->OnMove(data);
        return events->currentSelectedGameObject()->GetComponent<Selectable>();
    };
    events->SetSelectedGameObject(middle->gameObject());
    // Right sits 10 units off the axis at x 200 and still wins over Far, which is exactly on the
    // axis but at x 400.
    EXPECT_EQ(move(engine::MoveDirection::Right), right) << "the nearer of the two that way";
    EXPECT_EQ(move(engine::MoveDirection::Up), above);
    right->SetInteractable(false);
    // The Up move ended on Above, so the walk is put back to Middle before the next one.
    events->SetSelectedGameObject(middle->gameObject());
    EXPECT_EQ(move(engine::MoveDirection::Right), far) << "one that is not interactable is passed";
    EXPECT_EQ(move(engine::MoveDirection::Right), far) << "nothing further: it stays";
    // Starting from Far, the disabled Right is passed over in this direction as well.
    EXPECT_EQ(move(engine::MoveDirection::Left), middle);
    EXPECT_EQ(move(engine::MoveDirection::Left), left);
}

TEST(SelectableSpriteSwap, ThePressedSpriteShowsOverTheImageUntilRelease) {
    engine::Engine engine;
    // Both sprites cut different 2 x 2 corners from one texture, so they are separate objects that
    // the checks can tell apart.
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    auto normal = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 2, 2));
    auto pressed = std::make_shared<engine::Sprite>(texture, engine::Rect(2, 2, 2, 2));
    GameObject* object = GameObject::Create("Swap");
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(normal);
    auto* selectable = object->AddComponent<Selectable>();
    selectable->SetTransition(Selectable::Transition::SpriteSwap);
    engine::SpriteState sprites;
    // Only the pressed state gets a sprite. The state after release has none, which is what sends
    // the override back to the image's own.
    sprites.pressedSprite = pressed;
    selectable->SetSpriteState(sprites);
    engine::PointerEventData pointer;
    selectable->OnPointerDown(pointer);
    EXPECT_EQ(image->overrideSprite(), pressed);
    EXPECT_EQ(image->sprite(), normal) << "the image keeps its own sprite";
    selectable->OnPointerUp(pointer);
    EXPECT_EQ(image->overrideSprite(), normal) << "no sprite for the state: the image's own";
}

}  // namespace
