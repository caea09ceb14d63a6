/*
 * Exposes the editable text field to Lua: its text, limits, selection, events and a validation
 * hook written in Lua. The four enum properties share one helper that builds an int getter and a
 * setter going through EnumFromScript. The hook is wrapped in a small callable that turns the
 * typed character into a UTF-8 string for the script and the answer back into a code point. The
 * class, its two event classes and the content type enum each have their own registration
 * function. The events reach scripts through MemberOf, which is given the field along with its
 * event.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "host/script/ComponentClass.h"
#include "host/script/ComponentMember.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"
#include "lua/Call.h"
#include "lua/EnumBuilder.h"
#include "lua/Function.h"

namespace host {

namespace {

using engine::InputField;

// A Lua validation function: (text, index, character) -> character, characters as one-character
// strings; nil or "" rejects, a longer string inserts its first character.
class LuaValidator {
  public:
    // Taken by value and moved in, so the validator owns its Function for as long as the input
    // field holds it.
    explicit LuaValidator(lua::Function fn) : fn_(std::move(fn)) {}
    // Reduces the script's answer to one code point, where 0 means rejected. With "a" typed, a
    // script that returns "AB" gives U+0041 and the B is dropped; nil and "" give 0.
    char32_t operator()(const std::string& text, int index, char32_t added) const {
        // The character is encoded first, so the script gets é as a string of two bytes, not as a
        // number. The optional lets nil pass as a result, and value_or turns it into the empty
        // string.
        std::string result = lua::Call<std::optional<std::string>>(
                                 fn_, text, index, engine::Utf8::Encode(std::u32string(1, added)))
                                 .value_or("");
        // Decoding is needed because the first byte of a UTF-8 string need not be a whole
        // character.
        std::vector<char32_t> decoded;
        engine::Utf8::Decode(result, decoded);
        return decoded.empty() ? 0 : decoded.front();
    }
    // Lets the onValidateInput getter hand back the function a script assigned.
    const lua::Function& function() const { return fn_; }

  private:
    lua::Function fn_;
};

// Builds the getter and setter lambdas of one enum property from two member pointers. The setter
// keeps what as a string_view, so the text must live as long as the setter; the callers pass
// string literals, which do. count is the number of enum values: lineType has 3, so its numbers
// run from 0 to 2.
template <class E>
auto EnumProperty(E (InputField::*get)() const, void (InputField::*set)(E), int count,
                  std::string_view what) {
    return std::pair{[get](const InputField& f) { return static_cast<int>((f.*get)()); },
                     [set, count, what](InputField& f, int v) {
                         (f.*set)(detail::EnumFromScript<E>(v, count, what));
                     }};
}

}  // namespace

void RegisterEngineInputFieldSubmitEvent(lua::State& s) {
    // Adds no members to its string event base; onSubmit and onEndEdit are the events of this
    // kind.
    lua::Class<InputField::SubmitEvent>(s, "Engine.InputField.SubmitEvent",
                                        "An input field's submit or end-edit event, with the text.")
        .Base<engine::UIEvent<std::string>>();
}

void RegisterEngineInputFieldOnChangeEvent(lua::State& s) {
    lua::Class<InputField::OnChangeEvent>(s, "Engine.InputField.OnChangeEvent",
                                          "An input field's change event, with the new text.")
        .Base<engine::UIEvent<std::string>>();
}

void RegisterEngineInputField(lua::State& s) {
    using engine::Graphic;
    using engine::Ref;
    using engine::Text;
    // 10 matches the ten values of the ContentType enum registered below.
    auto [getContent, setContent] =
        EnumProperty(&InputField::contentType, &InputField::SetContentType, 10, "contentType");
    auto [getLine, setLine] =
        EnumProperty(&InputField::lineType, &InputField::SetLineType, 3, "lineType");
    auto [getInput, setInput] =
        EnumProperty(&InputField::inputType, &InputField::SetInputType, 3, "inputType");
    auto [getCheck, setCheck] =
        EnumProperty(&InputField::characterValidation, &InputField::SetCharacterValidation, 6,
                     "characterValidation");
    ComponentClass<InputField, engine::Selectable>(s, "Engine.InputField", "An editable text.")
        .Property(
            "text", &InputField::text, [](InputField& f, const std::string& t) { f.SetText(t); },
            "The text; setting it reports a change.")
        .Method("SetTextWithoutNotify",
                [](InputField& f, const std::string& t) { f.SetTextWithoutNotify(t); },
                {"Sets the text without reporting it.", {"text"}})
        .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit,
                  "Most characters the text may have; 0: no limit.")
        .Property("contentType", getContent, setContent,
                  "What may be typed (Engine.InputField.ContentType).")
        .Property("lineType", getLine, setLine,
                  "0 SingleLine, 1 MultiLineSubmit, 2 MultiLineNewline.")
        .Property("inputType", getInput, setInput, "0 Standard, 1 AutoCorrect, 2 Password.")
        .Property("characterValidation", getCheck, setCheck,
                  "0 None, 1 Integer, 2 Decimal, 3 Alphanumeric, 4 Name, 5 EmailAddress.")
        .Property("readOnly", &InputField::readOnly, &InputField::SetReadOnly,
                  "Selectable but not editable.")
        .Property(
            "textComponent", [](const InputField& f) { return Ref<Text>(f.textComponent()); },
            [](InputField& f, Text* t) { f.SetTextComponent(t); }, "The label showing the text.")
        .Property(
            "placeholder", [](const InputField& f) { return Ref<Graphic>(f.placeholder()); },
            [](InputField& f, Graphic* g) { f.SetPlaceholder(g); },
            "Shown while the text is empty.")
        .Property("caretPosition", &InputField::caretPosition, &InputField::SetCaretPosition,
                  "Where typing goes, in characters from 0; setting it clears the selection.")
        .Property("selectionAnchorPosition", &InputField::selectionAnchorPosition,
                  &InputField::SetSelectionAnchorPosition, "Where the selection starts.")
        .Property("selectionFocusPosition", &InputField::selectionFocusPosition,
                  &InputField::SetSelectionFocusPosition, "Where the selection ends (the caret).")
        .Property("isFocused", &InputField::isFocused, "Whether it is being edited.")
        .Method("ActivateInputField", &InputField::ActivateInputField, "Starts editing.")
        .Method("DeactivateInputField", &InputField::DeactivateInputField,
                "Ends editing, reporting onEndEdit.")
        .Method("SelectAll", &InputField::SelectAll, "Selects the whole text.")
        .Property(
            "onValueChanged", [](InputField& f) { return MemberOf(f, f.onValueChanged()); },
            "Invoked with the text after every change.")
        .Property(
            "onSubmit", [](InputField& f) { return MemberOf(f, f.onSubmit()); },
            "Invoked with the text when Enter submits it.")
        .Property(
            "onEndEdit", [](InputField& f) { return MemberOf(f, f.onEndEdit()); },
            "Invoked with the text when editing ends (submitted, cancelled or deselected).")
        .Property(
            "onValidateInput",
            [](const InputField& f) -> std::optional<lua::Function> {
                // target finds the callable only if its stored type is exactly LuaValidator, so a
                // validator set from C++ reads as nil. Wrapping the LuaValidator in a lambda in
                // the setter would make this getter return nil too.
                const auto* validator = f.onValidateInput().target<LuaValidator>();
                if (!validator) return std::nullopt;
                return validator->function();
            },
            [](InputField& f, std::optional<lua::Function> fn) {
                // Both a nil argument and an empty Function clear the validator; wrapping an empty
                // one would leave the field with a hook that has nothing to call.
                if (fn && *fn)
                    f.SetOnValidateInput(LuaValidator(std::move(*fn)));
                else
                    f.SetOnValidateInput({});
            },
            "function(text, index, char) -> char: checks each typed character (one-character "
            "strings, index from 0); nil or \"\" rejects it.");
}

void RegisterEngineInputFieldContentType(lua::State& s) {
    using C = InputField::ContentType;
    // Gives scripts names for contentType, which itself reads as a plain number.
    lua::Enum<C>(s, "Engine.InputField.ContentType", "What an input field takes.")
        .Value("Standard", C::Standard)
        .Value("Autocorrected", C::Autocorrected)
        .Value("IntegerNumber", C::IntegerNumber)
        .Value("DecimalNumber", C::DecimalNumber)
        .Value("Alphanumeric", C::Alphanumeric)
        .Value("Name", C::Name)
        .Value("EmailAddress", C::EmailAddress)
        .Value("Password", C::Password)
        .Value("Pin", C::Pin)
        .Value("Custom", C::Custom);
}

}  // namespace host
