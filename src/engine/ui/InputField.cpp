/*
 * Edits text held as code points and keeps a label, a placeholder and a caret graphic in step with
 * it. Events reach OnUpdateSelected, which sends typed text through ProcessText and Append to
 * Insert, and edit keys through ProcessKey. The selection is the range between anchor_ and focus_,
 * both kept from 0 to the text's length and equal when nothing is selected. Editing lasts from
 * ActivateInputField to DeactivateInputField; key handling, dragging and blinking do nothing
 * outside it. Drawing and hit testing lay the shown text out anew and use a position as an index
 * into the layout's cursors.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/UIInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputFieldCaret.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool IsLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}

bool IsUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}

char32_t ToUpper(char32_t c) {
    return IsLower(c) ? c - U'a' + U'A' : c;
}

char32_t ToLower(char32_t c) {
    return IsUpper(c) ? c - U'A' + U'a' : c;
}

// One element per code point, so an index into the result is a caret position: "né" takes three
// bytes of UTF-8 but gives two elements.
std::u32string Decoded(std::string_view text) {
    std::vector<char32_t> codePoints;
    Utf8::Decode(text, codePoints);
    return {codePoints.begin(), codePoints.end()};
}

constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

// A sign only first, and only once.
bool SignAllowed(const std::u32string& text, int pos) {
    // The text is the one before the insertion: a sign at 0 turns "12" into "-12", while "-12"
    // takes no second one.
    return pos == 0 && (text.empty() || text.front() != U'-');
}

// Checks a character against its neighbours to be: text[pos - 1] will stand before it and
// text[pos] after it. The start of the text counts as a space, which makes the first letter a
// capital and refuses a leading space or apostrophe. Typing "mary ann" gives "Mary Ann".
char32_t ValidateName(const std::u32string& text, int pos, char32_t ch) {
    char32_t before = pos > 0 ? text[pos - 1] : U' ';
    if (IsAsciiLetter(ch)) {
        // Capitals start words; the rest of a word is lower case.
        return before == U' ' ? ToUpper(ch) : ToLower(ch);
    }
    if (ch == U'\'') {
        bool hasApostrophe = text.find(U'\'') != std::u32string::npos;
        return !hasApostrophe && before != U' ' && before != U'\'' ? ch : 0;
    }
    if (ch == U' ') {
        // The end of the text gives 0 and not a space, so a space can be typed after the last
        // word.
        char32_t after = pos < static_cast<int>(text.size()) ? text[pos] : 0;
        return before != U' ' && before != U'\'' && after != U' ' ? ch : 0;
    }
    return 0;
}

// Filters single characters and does not prove a whole address well formed. One U'@' is let in,
// and a dot is refused beside another dot: at position 2 of "a.b" it would give "a..b".
char32_t ValidateEmail(const std::u32string& text, int pos, char32_t ch) {
    if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
    if (ch == U'@') return text.find(U'@') == std::u32string::npos ? ch : 0;
    if (kEmailSpecials.find(ch) != std::u32string_view::npos) return ch;
    if (ch == U'.') {
        char32_t before = pos > 0 ? text[pos - 1] : U' ';
        char32_t after = pos < static_cast<int>(text.size()) ? text[pos] : U' ';
        return before != U'.' && after != U'.' ? ch : 0;
    }
    return 0;
}

}  // namespace

std::string InputField::text() const {
    return Utf8::Encode(text_);
}

// Rebuilds the text one character at a time, checking each against what was accepted before it, as
// if typed at the end. With a limit of 3 and the integer check, "1a234" becomes "123": the refused
// letter does not use up the limit. The validation callback is not asked here.
void InputField::SetText(std::string_view text, bool sendCallback) {
    std::u32string decoded = Decoded(text);
    std::u32string accepted;
    for (char32_t ch : decoded) {
        if (characterLimit_ > 0 && static_cast<int>(accepted.size()) >= characterLimit_) break;
        if (!multiLine() && (ch == U'\n' || ch == U'\r')) continue;
        char32_t kept = characterValidation_ == CharacterValidation::None
                            ? ch
                            : Validate(accepted, static_cast<int>(accepted.size()), ch);
        if (kept) accepted.push_back(kept);
    }
    // An unchanged result ends here, so a value-changed handler that sets the same text again does
    // not loop.
    if (accepted == text_) return;
    text_ = std::move(accepted);
    // The positions must fit the new text before the callback runs, since a handler may read them.
    anchor_ = clamp(anchor_);
    focus_ = clamp(focus_);
    if (sendCallback) SendOnValueChanged();
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit is stored as 0, meaning none. The cut below counts code points, so it
    // cannot split the UTF-8 bytes of a character.
    characterLimit_ = std::max(0, limit);
    if (characterLimit_ > 0 && static_cast<int>(text_.size()) > characterLimit_) {
        text_.resize(characterLimit_);
        anchor_ = clamp(anchor_);
        focus_ = clamp(focus_);
        SendOnValueChanged();
        UpdateLabel();
    }
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    struct Settings {
        InputType input;
        CharacterValidation validation;
    };
    // The rows follow the order of ContentType, whose value is the index: Pin is 8 and takes the
    // ninth row, password display with the integer check. A new content type needs its row at the
    // matching place.
    static constexpr Settings kSettings[] = {
        {InputType::Standard, CharacterValidation::None},
        {InputType::AutoCorrect, CharacterValidation::None},
        {InputType::Standard, CharacterValidation::Integer},
        {InputType::Standard, CharacterValidation::Decimal},
        {InputType::Standard, CharacterValidation::Alphanumeric},
        {InputType::Standard, CharacterValidation::Name},
        {InputType::Standard, CharacterValidation::EmailAddress},
        {InputType::Password, CharacterValidation::None},
        {InputType::Password, CharacterValidation::Integer},
    };
    // Custom keeps the current settings. It has no row: its value 9 would index past the nine in
    // the table.
    if (type == ContentType::Custom) return;
    const Settings& s = kSettings[static_cast<int>(type)];
    inputType_ = s.input;
    characterValidation_ = s.validation;
    if (type != ContentType::Standard && type != ContentType::Autocorrected)
        lineType_ = LineType::SingleLine;
    UpdateLabel();
}

void InputField::SetLineType(LineType type) {
    lineType_ = type;
    // Only free text may span lines; other content types then no longer hold.
    if (type != LineType::SingleLine && contentType_ != ContentType::Standard &&
        contentType_ != ContentType::Autocorrected)
        contentType_ = ContentType::Custom;
}

void InputField::SetInputType(InputType type) {
    inputType_ = type;
    // A setting chosen by hand may no longer match the named type, so the type becomes Custom.
    contentType_ = ContentType::Custom;
    UpdateLabel();
}

void InputField::SetCharacterValidation(CharacterValidation validation) {
    characterValidation_ = validation;
    contentType_ = ContentType::Custom;
}

void InputField::SetAsteriskChar(char32_t c) {
    asteriskChar_ = c;
    UpdateLabel();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    // The caret is a child of the old label, so it goes too. caret_ must be empty before
    // EnsureCaret, which makes nothing while one is set.
    if (InputFieldCaret* caret = caret_.Get()) Object::Destroy(caret->gameObject());
    caret_ = nullptr;
    EnsureCaret();
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::SetCaretColor(Color c) {
    caretColor_ = c;
    MarkCaretDirty();
}

void InputField::SetSelectionColor(Color c) {
    selectionColor_ = c;
    MarkCaretDirty();
}

void InputField::SetCaretWidth(int width) {
    caretWidth_ = std::max(1, width);
    MarkCaretDirty();
}

void InputField::SetCaretPosition(int position) {
    anchor_ = focus_ = clamp(position);
    MarkCaretDirty();
}

void InputField::SetSelectionAnchorPosition(int position) {
    anchor_ = clamp(position);
    MarkCaretDirty();
}

void InputField::SetSelectionFocusPosition(int position) {
    focus_ = clamp(position);
    MarkCaretDirty();
}

void InputField::SelectAll() {
    anchor_ = 0;
    focus_ = static_cast<int>(text_.size());
    MarkCaretDirty();
}

// Returns when already focused, so selecting, pressing and submitting can all call it without
// overwriting originalText_ or moving the caret.
void InputField::ActivateInputField() {
    if (focused_ || !IsActive() || !IsInteractable()) return;
    focused_ = true;
    caretVisible_ = true;
    // While this is set, InputModule::ProcessKeys sends no navigation, so the arrows move the
    // caret and not the selected object.
    UIInput::SetTextInputWanted(true);
    // Cancel restores this copy.
    originalText_ = text_;
    // Typing continues the text; a press places the caret after this.
    anchor_ = focus_ = static_cast<int>(text_.size());
    blinkStart_ = Time::unscaledTimeAsDouble();
    EnsureCaret();
    MarkCaretDirty();
}

// focused_ is cleared before onEndEdit_ is invoked, so a handler that leads back here returns at
// once and the end is reported once. The selection collapses to the focus.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    UIInput::SetTextInputWanted(false);
    anchor_ = focus_;
    MarkCaretDirty();
    onEndEdit_.Invoke(text());
}

void InputField::ProcessText(std::string_view utf8) {
    if (!focused_) return;
    for (char32_t ch : Decoded(utf8)) {
        if (ch == U'\r' || ch == U'\n') {
            // Line breaks arrive as the Enter key; a pasted one only counts on a newline field.
            if (lineType_ == LineType::MultiLineNewline) Append(U'\n');
            continue;
        }
        // Other control characters, such as tab (0x09), are not taken as text.
        if (ch < 0x20 || ch == 0x7F) continue;
        Append(ch);
    }
}

// Targets may lie outside the text, because MoveCaret clamps them: Left at position 0 asks for -1
// and stays at 0.
void InputField::ProcessKey(KeyCode key, bool shift, bool control) {
    if (!focused_) return;
    int length = static_cast<int>(text_.size());
    switch (key) {
        case KeyCode::Backspace:
            Backspace();
            break;
        case KeyCode::Delete:
            ForwardDelete();
            break;
        case KeyCode::LeftArrow:
            // Without Shift an arrow first collapses the selection to its edge. With anchor 2 and
            // focus 5, Left goes to 2 and Right to 5, while Shift+Left keeps the anchor and moves
            // the focus to 4.
            if (hasSelection() && !shift)
                MoveCaret(std::min(anchor_, focus_), false);
            else
                MoveCaret(focus_ - 1, shift);
            break;
        case KeyCode::RightArrow:
            if (hasSelection() && !shift)
                MoveCaret(std::max(anchor_, focus_), false);
            else
                MoveCaret(focus_ + 1, shift);
            break;
        case KeyCode::Home:
            MoveCaret(0, shift);
            break;
        case KeyCode::End:
            MoveCaret(length, shift);
            break;
        case KeyCode::UpArrow:
            // On a single line, Up and Down act as Home and End.
            MoveCaret(multiLine() ? PositionOnLine(focus_, -1) : 0, shift);
            break;
        case KeyCode::DownArrow:
            MoveCaret(multiLine() ? PositionOnLine(focus_, 1) : length, shift);
            break;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            // MultiLineSubmit takes the other branch: it is multi-line for the vertical arrows,
            // yet Enter submits it.
            if (lineType_ == LineType::MultiLineNewline)
                Append(U'\n');
            else
                Submit();
            break;
        case KeyCode::Escape:
            Cancel();
            break;
        case KeyCode::A:
            if (control) SelectAll();
            break;
        default:
            break;
    }
}

// One asterisk per code point keeps positions in text_ equal to positions in the shown text, so
// the layout's cursors need no mapping for a password.
std::string InputField::displayText() const {
    if (inputType_ == InputType::Password)
        return Utf8::Encode(std::u32string(text_.size(), asteriskChar_));
    return text();
}

// Returns the character to store, which may differ from the one typed: Decimal turns a comma into
// a dot, and Name changes case.
char32_t InputField::Validate(const std::u32string& text, int pos, char32_t ch) const {
    switch (characterValidation_) {
        case CharacterValidation::None:
            return ch;
        case CharacterValidation::Integer:
            // A digit may not go before the sign: 3 at position 0 of "-5" would give "3-5".
            if (IsDigit(ch) && !(pos == 0 && !text.empty() && text.front() == U'-')) return ch;
            return ch == U'-' && SignAllowed(text, pos) ? ch : 0;
        case CharacterValidation::Decimal:
            if (IsDigit(ch) && !(pos == 0 && !text.empty() && text.front() == U'-')) return ch;
            // A comma or a dot counts as the one separator and is stored as a dot: "3,5" becomes
            // "3.5", and a second separator is refused.
            if (ch == U'.' || ch == U',')
                return text.find_first_of(U".,") == std::u32string::npos &&
                               !(pos == 0 && !text.empty() && text.front() == U'-')
                           ? U'.'
                           : 0;
            return ch == U'-' && SignAllowed(text, pos) ? ch : 0;
        case CharacterValidation::Alphanumeric:
            return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
        case CharacterValidation::Name:
            return ValidateName(text, pos, ch);
        case CharacterValidation::EmailAddress:
            return ValidateEmail(text, pos, ch);
    }
    return 0;
}

// Typed characters pass the read-only test, the limit and the check before Insert changes
// anything. The selection is removed there and not here, so a refused character leaves it in
// place.
void InputField::Append(char32_t ch) {
    if (readOnly_) return;
    int selected = std::abs(anchor_ - focus_);
    // Selected characters are about to be replaced and do not count. With a limit of 5 and five
    // characters, two of them selected, 5 - 2 = 3 leaves room.
    if (characterLimit_ > 0 && static_cast<int>(text_.size()) - selected >= characterLimit_) return;
    int pos = std::min(anchor_, focus_);
    // The callback takes the place of the built-in check. It gets the text as UTF-8, but `pos`
    // still counts code points.
    if (onValidateInput_)
        ch = onValidateInput_(text(), pos, ch);
    else if (characterValidation_ != CharacterValidation::None)
        ch = Validate(text_, pos, ch);
    if (ch == 0) return;
    Insert(ch);
}

// DeleteSelection leaves both ends at the start of the removed range, so focus_ is the place to
// insert. It reports nothing itself, which makes typing over a selection a single change.
void InputField::Insert(char32_t ch) {
    DeleteSelection();
    text_.insert(text_.begin() + focus_, ch);
    anchor_ = focus_ = focus_ + 1;
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::DeleteSelection() {
    if (!hasSelection()) return;
    int from = std::min(anchor_, focus_);
    text_.erase(from, std::abs(anchor_ - focus_));
    anchor_ = focus_ = from;
}

void InputField::Backspace() {
    if (readOnly_) return;
    if (hasSelection()) {
        DeleteSelection();
    } else if (focus_ > 0) {
        text_.erase(focus_ - 1, 1);
        anchor_ = focus_ = focus_ - 1;
    } else {
        // Nothing was removed, so no change is reported.
        return;
    }
    SendOnValueChanged();
    UpdateLabel();
}

void InputField::ForwardDelete() {
    if (readOnly_) return;
    if (hasSelection()) {
        DeleteSelection();
    } else if (focus_ < static_cast<int>(text_.size())) {
        // The caret keeps its position: the text after it moves up to it.
        text_.erase(focus_, 1);
    } else {
        return;
    }
    SendOnValueChanged();
    UpdateLabel();
}

// With `extend` the anchor stays and the selection grows or shrinks. Restarting the blink clock
// puts the caret in its visible half, so it can be seen while it moves.
void InputField::MoveCaret(int to, bool extend) {
    focus_ = clamp(to);
    if (!extend) anchor_ = focus_;
    blinkStart_ = Time::unscaledTimeAsDouble();
    MarkCaretDirty();
}

void InputField::Submit() {
    // Reported while the field is still focused; DeactivateInputField then reports onEndEdit_.
    onSubmit_.Invoke(text());
    DeactivateInputField();
}

// Restores the text before ending the edit, so onEndEdit_ comes after the restored text is in
// place. The old text may be shorter, hence the clamp.
void InputField::Cancel() {
    if (text_ != originalText_) {
        text_ = originalText_;
        anchor_ = focus_ = clamp(focus_);
        SendOnValueChanged();
        UpdateLabel();
    }
    DeactivateInputField();
}

int InputField::clamp(int position) const {
    // The length itself is a valid position, the one after the last character.
    return std::clamp(position, 0, static_cast<int>(text_.size()));
}

void InputField::SendOnValueChanged() {
    onValueChanged_.Invoke(text());
}

// Reads text_ as it is now. The editing methods call it after their callback, so it also shows
// what a value-changed handler has set.
void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) label->SetText(displayText());
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
    MarkCaretDirty();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Activation puts the caret at the end, so the press position is applied after it. It is
    // refused for an inactive or non-interactable field, hence the second test of focused_.
    ActivateInputField();
    if (!focused_) return;
    MoveCaret(PositionFromScreen(eventData), false);
}

void InputField::OnDrag(PointerEventData& eventData) {
    if (!focused_ || eventData.button != PointerEventData::InputButton::Left) return;
    // The anchor stays where the press put it, so the selection runs from there to the pointer.
    MoveCaret(PositionFromScreen(eventData), true);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused_) return;
    bool shift = Input::GetKey(KeyCode::LeftShift);
    bool control = Input::GetKey(KeyCode::LeftControl);
    for (const KeyboardInput& input : UIInput::keyboardEvents()) {
        // Events without a key carry text. Both kinds are handled in the order they came, so a
        // character typed before Backspace is there to be removed.
        if (input.key == KeyCode::None)
            ProcessText(input.text);
        else
            ProcessKey(input.key, shift, control);
        // Enter or Escape may have ended the edit; the remaining events must not change the
        // finished text.
        if (!focused_) break;
    }
    // The keys were the field's: they navigate nowhere else.
    eventData.Use();
}

// Starts editing on a field that is selected but not focused, as it is left after Submit or
// Cancel.
void InputField::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable() || focused_) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    EnsureCaret();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Done before the base class is disabled, so a field switched off in the middle of an edit
    // still reports its end.
    DeactivateInputField();
    Selectable::OnDisable();
    MarkCaretDirty();
}

void InputField::LateUpdate() {
    if (!focused_) return;
    // The caret shows in the first half of each period. At the default rate of 0.85 a period is 1
    // / 0.85, about 1.18 seconds, with about 0.59 of it on. A rate of 0 or less keeps the caret
    // on, and testing that first keeps the division from being reached.
    bool visible = caretBlinkRate_ <= 0.0f ||
                   std::fmod(Time::unscaledTimeAsDouble() - blinkStart_, 1.0 / caretBlinkRate_) <
                       0.5 / caretBlinkRate_;
    // The caret is redrawn when the phase changes, not on every frame.
    if (visible == caretVisible_) return;
    caretVisible_ = visible;
    MarkCaretDirty();
}

void InputField::MarkCaretDirty() {
    if (InputFieldCaret* caret = caret_.Get()) caret->SetVerticesDirty();
}

// Success means at least one cursor, which the callers rely on when they compute cursors.size() -
// 1.
bool InputField::Layout(TextGenerator& generator) const {
    Text* label = textComponent_.Get();
    if (!label) return false;
    // A trailing space gives the position after the last character its own cursor, on the
    // line where typing would continue.
    Vector2 size = label->rectTransform()->rect().size();
    return generator.Populate(displayText() + " ", label->GetGenerationSettings(size)) &&
           !generator.cursors().empty();
}

std::vector<Rect> InputField::CaretRects() const {
    TextGenerator generator;
    if (!focused_ || !caretVisible_ || hasSelection() || !Layout(generator)) return {};
    const auto& cursors = generator.cursors();
    // Clamped in case the layout has fewer cursors than the text has positions.
    const TextCursor& at = cursors[std::min<size_t>(focus_, cursors.size() - 1)];
    const TextLine& line = generator.lines()[at.line];
    // Ascent and descent are offsets up from the baseline. Baseline -12, ascent 10 and descent -3
    // give a bottom edge of -15 and a height of 13.
    return {Rect(at.x, line.baseline + line.descent, static_cast<float>(caretWidth_),
                 line.ascent - line.descent)};
}

std::vector<Rect> InputField::SelectionRects() const {
    TextGenerator generator;
    if (!focused_ || !hasSelection() || !Layout(generator)) return {};
    const auto& cursors = generator.cursors();
    size_t from = std::min<size_t>(std::min(anchor_, focus_), cursors.size() - 1);
    size_t to = std::min<size_t>(std::max(anchor_, focus_), cursors.size() - 1);
    std::vector<Rect> rects;
    // One rectangle per line the selection touches.
    for (size_t k = from; k < to;) {
        // `to` is exclusive. For 2 to 7 with a new line starting at cursor 5, the first pass
        // covers 2 to 4, the second 5 and 6, and then k is 7 and the loop ends.
        size_t end = k;
        while (end + 1 < to && cursors[end + 1].line == cursors[k].line)
            ++end;
        const TextLine& line = generator.lines()[cursors[k].line];
        float right = cursors[end].x + cursors[end].advance;
        rects.push_back(Rect::MinMaxRect(cursors[k].x, line.baseline + line.descent, right,
                                         line.baseline + line.ascent));
        k = end + 1;
    }
    return rects;
}

int InputField::PositionOnLine(int from, int lines) const {
    int length = static_cast<int>(text_.size());
    TextGenerator generator;
    if (!Layout(generator)) return lines < 0 ? 0 : length;
    const auto& cursors = generator.cursors();
    const TextCursor& at = cursors[std::min<size_t>(from, cursors.size() - 1)];
    // Signed, so that the line above the first is -1 and not a huge unsigned number.
    auto target = static_cast<int64_t>(at.line) + lines;
    if (target < 0) return 0;
    if (target >= static_cast<int64_t>(generator.lines().size())) return length;
    // The nearest position on that line to where the caret stands.
    int best = from;
    float bestDistance = 0;
    for (size_t k = 0; k < cursors.size(); ++k) {
        float distance = std::abs(cursors[k].x - at.x);
        if (static_cast<int64_t>(cursors[k].line) != target) continue;
        // `from` lies on another line, so best == from means that no cursor has been taken yet.
        // With the caret at x 30 and cursors at 0, 14, 28 and 42, the distances 30, 16, 2 and 12
        // pick the third. On a tie the earlier cursor stays.
        if (best == from || distance < bestDistance) {
            best = static_cast<int>(k);
            bestDistance = distance;
        }
    }
    return clamp(best);
}

int InputField::PositionFromScreen(const PointerEventData& eventData) const {
    TextGenerator generator;
    Text* label = textComponent_.Get();
    Vector2 local;
    // Layout must be tested first: it fails without a label, and the label is dereferenced next.
    // On failure the caret stays where it is.
    if (!Layout(generator) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *label->rectTransform(), eventData.position, eventData.pressEventCamera(), local))
        return focus_;
    const auto& lines = generator.lines();
    // The line under the point, or the nearest one above or below all lines.
    size_t row = lines.size() - 1;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (local.y >= lines[l].baseline + lines[l].descent) {
            row = l;
            break;
        }
    }
    const auto& cursors = generator.cursors();
    int last = -1;
    for (size_t k = 0; k < cursors.size(); ++k) {
        if (cursors[k].line != row) continue;
        // The middle of a character divides it. For a cursor at x 20 with advance 10, a point at
        // 24 lands before the character and one at 26 goes on to the next cursor.
        if (local.x < cursors[k].x + cursors[k].advance / 2) return clamp(static_cast<int>(k));
        last = static_cast<int>(k);
    }
    // Beyond the last middle the line's own last cursor is used, which keeps the caret on that
    // line. If the line has no cursor, -1 clamps to 0.
    return clamp(last);
}

void InputField::EnsureCaret() {
    Text* label = textComponent_.Get();
    // One caret per label: repeated calls from enabling and activating change nothing.
    if (caret_ || !label) return;
    // A child filling the label with its pivot: the same local space as the label's layout.
    GameObject* object = GameObject::Create("Caret");
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetParent(label->rectTransform(), false);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot(label->rectTransform()->pivot());
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* caret = object->AddComponent<InputFieldCaret>();
    // Otherwise the caret graphic could take the pointer hits meant for the field.
    caret->SetRaycastTarget(false);
    caret->SetField(this);
    caret_ = caret;
}

}  // namespace engine
