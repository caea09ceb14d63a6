/*
 * Drives an input field without drawing and checks its text, caret, selection and the order of its
 * events. Most tests feed the field directly: an activation opens an edit, then text and keys go
 * in by separate calls, and listeners append what the field reports to a shared log. One test
 * hangs a label and a placeholder on the field to check caret geometry and pointer presses, and
 * the last sends injected input through the event system instead. Positions count characters, not
 * bytes, throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeRaycaster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/UIInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::InputField;
using engine::KeyCode;
using engine::UIInput;
using ContentType = InputField::ContentType;

class InputFieldTest : public ::testing::Test {
  protected:
    // Runs once the members are built, so the engine exists before the field's object is created.
    // The listeners capture the fixture and write to one log, which is what lets tests check the
    // order between different events.
    void SetUp() override {
        field = GameObject::Create("Field")->AddComponent<InputField>();
        field->onValueChanged().AddListener(
            [this](std::string t) { log.push_back("change " + t); });
        field->onSubmit().AddListener([this](std::string t) { log.push_back("submit " + t); });
        field->onEndEdit().AddListener([this](std::string t) { log.push_back("end " + t); });
    }

    // Typed into the field being edited, as the event system hands text on.
    void Type(std::string_view text) {
        // Text is ignored outside an edit, hence the activation first. It leaves the existing text
        // unselected with the caret at its end, so what is typed is appended.
        field->ActivateInputField();
        field->ProcessText(text);
    }
    void Key(KeyCode key, bool shift = false, bool control = false) {
        // Does not activate the field, so a test must have opened the edit before, usually through
        // Type.
        field->ProcessKey(key, shift, control);
    }

    // Before the engine: ending the edit as the engine goes still reports here.
    std::vector<std::string> log;
    engine::Engine engine;
    InputField* field = nullptr;
};

TEST_F(InputFieldTest, EachContentTypeLetsInWhatItStandsFor) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* text;
        const char* shown;
    };
    // IntegerNumber keeps a leading minus and drops the later one, the letter and the point.
    // DecimalNumber keeps one separator, so the comma goes. Name fixes capitals, joins double
    // spaces and lets one apostrophe in; EmailAddress drops a second @ and a doubled dot. The
    // accented letter of the password is two bytes but one character, so six stars stand for it
    // and the five others.
    const Case cases[] = {
        {ContentType::Standard, "a b\tc\n", "a bc", "a bc"},
        {ContentType::IntegerNumber, "-12-3a.4", "-1234", "-1234"},
        {ContentType::DecimalNumber, "1.2,3-", "1.23", "1.23"},
        {ContentType::Alphanumeric, "ab c!9_", "abc9", "abc9"},
        {ContentType::Name, "jOHN  o'ne'il", "John O'neil", "John O'neil"},
        {ContentType::EmailAddress, "a@b@c..d", "a@bc.d", "a@bc.d"},
        {ContentType::Password, "s3cr\xC3\xA9t", "s3cr\xC3\xA9t", "******"},
        {ContentType::Pin, "12a34", "1234", "****"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Typing appends, so the text of the case before has to go first.
        field->SetText("");
        field->SetContentType(c.type);
        Type(c.typed);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->displayText(), c.shown);
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldTest, TheValidationCallbackSeesTextAndIndexAndDecides) {
    std::vector<std::string> seen;
    // The callback gets the text before the insertion and the index where the character would go.
    // What it returns is inserted in its place, and 0 drops the character.
    field->SetOnValidateInput([&](const std::string& text, int index, char32_t c) -> char32_t {
        seen.push_back(text + "@" + std::to_string(index));
        if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
        return c >= U'0' && c <= U'9' ? c : 0;
    });
    Type("a1-b");
    EXPECT_EQ(field->text(), "A1B");
    // The last two entries are equal because the minus was refused: the text and index had not
    // moved when b arrived.
    EXPECT_EQ(seen, (std::vector<std::string>{"@0", "A@1", "A1@2", "A1@2"}));
    // Typing over a selection: the callback sees where the character goes.
    field->SetSelectionAnchorPosition(0);
    // Selects "A1". The callback still sees the whole old text, "A1B", with the start of the
    // selection as index, so it is asked before the selected part is removed.
    field->SetSelectionFocusPosition(2);
    field->ProcessText("z");
    EXPECT_EQ(field->text(), "ZB");
    EXPECT_EQ(seen.back(), "A1B@0");
    EXPECT_EQ(field->caretPosition(), 1);
}

TEST_F(InputFieldTest, TheCharacterLimitHoldsForTypingAndForSetText) {
    field->SetCharacterLimit(3);
    Type("abcd");
    EXPECT_EQ(field->text(), "abc");
    // The text is full at three characters, so without the selection nothing more would fit.
    field->SelectAll();
    field->ProcessText("xy");
    EXPECT_EQ(field->text(), "xy") << "a selection makes room";
    field->SetText("123456");
    EXPECT_EQ(field->text(), "123");
    // Lowering the limit cuts the text already there at once, without waiting for the next edit.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFieldTest, KeysMoveTheCaretSelectAndDelete) {
    Type("hello");
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    // Two steps left of the end of "hello" is position 3, so Backspace removes the second l and
    // leaves the caret at 2. Delete then takes the character after the caret and leaves the caret
    // where it is.
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "helo");
    EXPECT_EQ(field->caretPosition(), 2);
    Key(KeyCode::Delete);
    EXPECT_EQ(field->text(), "heo");
    Key(KeyCode::Home);
    // The second argument is shift: the anchor stays at 0 while the focus moves on to 2.
    Key(KeyCode::RightArrow, true);
    Key(KeyCode::RightArrow, true);
    EXPECT_EQ(field->selectionAnchorPosition(), 0);
    EXPECT_EQ(field->selectionFocusPosition(), 2);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(field->caretPosition(), 2)
        << "an arrow without shift collapses to the selection's end";
    // Extends from the caret at 2 to the end, selecting the "o"; Backspace then removes the
    // selection as a whole.
    Key(KeyCode::End, true);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "he");
    Key(KeyCode::A, false, true);
    field->ProcessText("\xE2\x82\xAC");
    EXPECT_EQ(field->text(), "\xE2\x82\xAC") << "positions count characters, not bytes";
    // The first Backspace removes all three bytes of the euro sign. The second, and the Delete,
    // meet an empty text and must do nothing.
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Delete);
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, EnterSubmitsAndEscapeRestoresBothEndingTheEdit) {
    field->SetText("old");
    // Drops what SetText reported, so that the log holds just this edit.
    log.clear();
    Type("!");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"change old!", "submit old!", "end old!"}));

    log.clear();
    Type("?");
    Key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "old!");
    // Escape goes back to the text as it was when this edit began, "old!", not to the first "old".
    // Restoring counts as a change and the edit still ends, but nothing is submitted.
    EXPECT_EQ(log, (std::vector<std::string>{"change old!?", "change old!", "end old!"}));

    field->SetLineType(InputField::LineType::MultiLineNewline);
    Type("a");
    // On this line type Return is a character like others: it adds a line break and the edit goes
    // on.
    Key(KeyCode::Return);
    field->ProcessText("b");
    EXPECT_EQ(field->text(), "old!a\nb");
    EXPECT_TRUE(field->isFocused());
}

TEST_F(InputFieldTest, NothingChangesWhileNotEditingOrReadOnly) {
    // No edit has been opened yet, so the text is dropped.
    field->ProcessText("x");
    EXPECT_EQ(field->text(), "");
    field->SetReadOnly(true);
    // This time the edit is open and the read-only flag does the refusing. The log must stay empty
    // too: a refused character is not reported as a change.
    Type("x");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(log.empty());
}

// With a label, the caret and selection lie on its laid-out text and a press places the caret
// at the nearest character boundary.
TEST_F(InputFieldTest, CaretAndSelectionFollowTheLabel) {
    auto* label = GameObject::Create("Label")->AddComponent<engine::Text>();
    // The label is 300 wide around x = 150, so its local x runs from -150 to 150 and a world x is
    // the local one plus 150.
    label->rectTransform()->SetSizeDelta({300, 30});
    label->rectTransform()->SetPosition({150, 15, 0});
    label->SetFontSize(20);
    auto* placeholder = GameObject::Create("Hint")->AddComponent<engine::Text>();
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    EXPECT_TRUE(placeholder->enabled()) << "shown while the text is empty";
    field->SetText("abcdef");
    EXPECT_EQ(label->text(), "abcdef");
    EXPECT_FALSE(placeholder->enabled());
    field->ActivateInputField();
    // Moves the caret as a side effect, which also drops a selection. A result of -1 stands for
    // anything but exactly one caret rectangle.
    auto caretX = [&](int at) {
        field->SetCaretPosition(at);
        std::vector<engine::Rect> caret = field->CaretRects();
        return caret.size() == 1 ? caret[0].x : -1.0f;
    };
    float start = caretX(0), middle = caretX(3), end = caretX(6);
    EXPECT_LT(start, middle);
    EXPECT_LT(middle, end);
    EXPECT_NEAR(start, -150, 2) << "at the label's left edge";

    field->SetSelectionAnchorPosition(1);
    field->SetSelectionFocusPosition(3);
    std::vector<engine::Rect> selection = field->SelectionRects();
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_NEAR(selection[0].xMin(), caretX(1), 0.01f);
    // Selects again because caretX(1) above has just collapsed the selection.
    field->SetSelectionAnchorPosition(1);
    field->SetSelectionFocusPosition(3);
    EXPECT_TRUE(field->CaretRects().empty()) << "a selection hides the caret";

    engine::PointerEventData press;
    // One unit right of the boundary before the fourth letter, which is still the nearest one.
    press.position = {150 + middle + 1, 15};
    field->OnPointerDown(press);
    EXPECT_EQ(field->caretPosition(), 3);
    press.position = {290, 15};
    field->OnPointerDown(press);
    EXPECT_EQ(field->caretPosition(), 6) << "past the end: the end";

    // Up and down go by lines on a field of several, to the nearest place across.
    field->SetLineType(InputField::LineType::MultiLineNewline);
    label->rectTransform()->SetSizeDelta({300, 100});
    field->SetText("ab\ncd");
    // In "ab\ncd" the line break is character 2, so the second line starts at 3 and position 4
    // lies between c and d. The place above it is between a and b, position 1.
    field->SetCaretPosition(4);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(field->caretPosition(), 1);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(field->caretPosition(), 0) << "above the first line: the start";
    Key(KeyCode::DownArrow);
    EXPECT_EQ(field->caretPosition(), 3);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(field->caretPosition(), 5) << "below the last line: the end";

    field->SetContentType(ContentType::Password);
    // The line break is masked as well: five characters, five stars. The label changes with the
    // content type, without a new SetText.
    EXPECT_EQ(label->text(), "*****");
    field->DeactivateInputField();
    EXPECT_TRUE(field->CaretRects().empty());
}

// The whole path: a click selects the field through the event system, then the injected text
// and keys reach it, through the validation callback.
TEST_F(InputFieldTest, TypingThroughTheEventSystem) {
    auto* events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* raycaster = GameObject::Create("Raycaster")->AddComponent<uitest::FakeRaycaster>();
    // The presses at (10, 10) below fall inside this rectangle, which is how the event system
    // finds the field.
    raycaster->Add(field->gameObject(), engine::Rect(0, 0, 100, 30));
    field->SetOnValidateInput([](const std::string&, int, char32_t c) -> char32_t {
        return c >= U'0' && c <= U'9' ? c : 0;
    });
    engine.RunFrame();
    UIInput::InjectPress(0, {10, 10});
    UIInput::InjectRelease(0, {10, 10});
    engine.RunFrame();
    EXPECT_EQ(events->currentSelectedGameObject(), field->gameObject());
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(UIInput::textInputWanted());

    // Text and keys must be handled in the order they were injected. The callback drops the a,
    // leaving "123"; Left and Backspace remove the 2, and the 9 goes in after the 1. With all text
    // taken before the keys the result would be "129".
    UIInput::InjectText("12a3");
    UIInput::InjectKey(KeyCode::LeftArrow);
    UIInput::InjectKey(KeyCode::Backspace);
    UIInput::InjectText("9");
    engine.RunFrame();
    EXPECT_EQ(field->text(), "193");

    UIInput::InjectKey(KeyCode::Return);
    engine.RunFrame();
    EXPECT_EQ(log.back(), "end 193");
    EXPECT_FALSE(field->isFocused());
    // Ending the edit also withdraws the request for text input.
    EXPECT_FALSE(UIInput::textInputWanted());
}

}  // namespace
