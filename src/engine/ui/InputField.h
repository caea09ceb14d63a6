#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputFieldCaret.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class TextGenerator;

// An editable line (or lines) of text. While selected it takes the event system's text and
// edit keys: typed characters pass the content type's check or the validation callback, the
// caret and selection move with the arrows, Home and End, and Enter submits a single line.
// Positions count Unicode code points of the text.
class InputField : public Selectable,
                   public IDragHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
  public:
    enum class ContentType {
        Standard = 0,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit, MultiLineNewline };
    enum class InputType { Standard = 0, AutoCorrect, Password };
    enum class CharacterValidation { None = 0, Integer, Decimal, Alphanumeric, Name, EmailAddress };
    class SubmitEvent : public UIEvent<std::string> {};
    class OnChangeEvent : public UIEvent<std::string> {};
    // (text, index the character goes to, the character) -> the character to insert, 0 rejects.
    using OnValidateInput = std::function<char32_t(const std::string&, int, char32_t)>;

    std::string text() const;
    // Cut to the character limit and, for a content type with a check, to the characters that
    // pass it; reports a change through onValueChanged.
    void SetText(std::string_view text) { SetText(text, true); }
    void SetTextWithoutNotify(std::string_view text) { SetText(text, false); }

    int characterLimit() const { return characterLimit_; }
    // 0: no limit. Cuts the text when it is longer.
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    // Sets the line type (single line unless Standard or Autocorrected), input type and
    // character check the content type stands for.
    void SetContentType(ContentType type);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType type);
    InputType inputType() const { return inputType_; }
    void SetInputType(InputType type);
    CharacterValidation characterValidation() const { return characterValidation_; }
    void SetCharacterValidation(CharacterValidation validation);
    bool multiLine() const { return lineType_ != LineType::SingleLine; }
    char32_t asteriskChar() const { return asteriskChar_; }
    void SetAsteriskChar(char32_t c);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    // Shown while the text is empty.
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    Color caretColor() const { return caretColor_; }
    void SetCaretColor(Color c);
    Color selectionColor() const { return selectionColor_; }
    void SetSelectionColor(Color c);
    float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate; }
    int caretWidth() const { return caretWidth_; }
    void SetCaretWidth(int width);

    // The caret is the selection's focus; without a selection anchor and focus are equal.
    int caretPosition() const { return focus_; }
    void SetCaretPosition(int position);
    int selectionAnchorPosition() const { return anchor_; }
    void SetSelectionAnchorPosition(int position);
    int selectionFocusPosition() const { return focus_; }
    void SetSelectionFocusPosition(int position);
    void SelectAll();

    bool isFocused() const { return focused_; }
    // Starts editing (as selecting the field does) and ends it, reporting onEndEdit.
    void ActivateInputField();
    void DeactivateInputField();

    OnChangeEvent& onValueChanged() { return onValueChanged_; }
    // Enter on a single line (or MultiLineSubmit).
    SubmitEvent& onSubmit() { return onSubmit_; }
    // Whenever editing ends: submitted, cancelled with Escape, or deselected.
    SubmitEvent& onEndEdit() { return onEndEdit_; }
    const OnValidateInput& onValidateInput() const { return onValidateInput_; }
    void SetOnValidateInput(OnValidateInput validate) { onValidateInput_ = std::move(validate); }

    // Editing input, as the event system hands it to the selected field.
    void ProcessText(std::string_view utf8);
    void ProcessKey(KeyCode key, bool shift, bool control);

    // What the label shows: the text, or one asterisk per character for a password.
    std::string displayText() const;
    // The caret's and the selection's rectangles in the label's local space (for the caret
    // graphic); none while not focused or while the caret blinks off.
    std::vector<Rect> CaretRects() const;
    std::vector<Rect> SelectionRects() const;

    void OnPointerDown(PointerEventData& eventData) override;
    // A drag from the press selects from where it went down.
    void OnDrag(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    // A character as the content type's check lets it in at `pos` (0: rejected).
    char32_t Validate(const std::u32string& text, int pos, char32_t ch) const;
    void SetText(std::string_view text, bool sendCallback);
    void Append(char32_t ch);
    void Insert(char32_t ch);
    void DeleteSelection();
    void Backspace();
    void ForwardDelete();
    void MoveCaret(int to, bool extend);
    void Submit();
    void Cancel();
    bool hasSelection() const { return anchor_ != focus_; }
    int clamp(int position) const;
    void SendOnValueChanged();
    // Label, placeholder and caret follow the text.
    void UpdateLabel();
    void MarkCaretDirty();
    void EnsureCaret();
    int PositionFromScreen(const PointerEventData& eventData) const;
    // The position `lines` lines below `from` (above when negative) nearest to it across; the
    // text's ends past the first and last line.
    int PositionOnLine(int from, int lines) const;
    // Lays the shown text out as the label does; false without a label.
    bool Layout(TextGenerator& generator) const;

    std::u32string text_;
    std::u32string originalText_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<InputFieldCaret> caret_;
    OnChangeEvent onValueChanged_;
    SubmitEvent onSubmit_;
    SubmitEvent onEndEdit_;
    OnValidateInput onValidateInput_;
    Color caretColor_ = Color(50.0f / 255, 50.0f / 255, 50.0f / 255, 1);
    Color selectionColor_ = Color(168.0f / 255, 206.0f / 255, 1, 192.0f / 255);
    float caretBlinkRate_ = 0.85f;
    double blinkStart_ = 0.0;
    int caretWidth_ = 1;
    int characterLimit_ = 0;
    int anchor_ = 0;
    int focus_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    InputType inputType_ = InputType::Standard;
    CharacterValidation characterValidation_ = CharacterValidation::None;
    char32_t asteriskChar_ = U'*';
    bool readOnly_ = false;
    bool focused_ = false;
    bool caretVisible_ = false;
};

}  // namespace engine
