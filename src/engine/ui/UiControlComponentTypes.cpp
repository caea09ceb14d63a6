/*
 * Builds the interface's controls from the JSON fields of a template or scene document.
 * Registration ties a type name to a factory here, and the factories for selectable controls share
 * one path: SelectableFields::Read parses the common fields and sprites, the factory parses its
 * own, the component is added, and Apply and the setters fill it in. Parsing comes before
 * AddComponent so that a value that throws leaves the object without a half-configured control.
 * References to other nodes come last, because they need the new component as their owner and are
 * assigned through a callback.
 */
#include "engine/ui/UiComponentTypes.h"
#include "engine/ui/UiFieldReaders.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/asset/NodeReferences.h"
#include "engine/asset/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SelectableFields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponentCopiers.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

using ui_fields::EnumField;
using ui_fields::Link;
using ui_fields::Set;

// Has no fields beyond the shared ones. Read must stay a separate statement ahead of AddComponent,
// since it can throw and the component must not exist by then.
void MakeSelectable(GameObject& object, const nlohmann::json& fields,
                    const ComponentRegistry::References& references, NodeReferences& nodes) {
    SelectableFields base = SelectableFields::Read(fields, references);
    base.Apply(*object.AddComponent<Selectable>(), fields, nodes);
}

void MakeButton(GameObject& object, const nlohmann::json& fields,
                const ComponentRegistry::References& references, NodeReferences& nodes) {
    SelectableFields base = SelectableFields::Read(fields, references);
    base.Apply(*object.AddComponent<Button>(), fields, nodes);
}

// Adds two values of its own to the shared fields. toggleTransition is written as 0 or 1; a 2
// throws before the toggle is added.
void MakeToggle(GameObject& object, const nlohmann::json& fields,
                const ComponentRegistry::References& references, NodeReferences& nodes) {
    SelectableFields base = SelectableFields::Read(fields, references);
    std::optional<bool> isOn = OptionalField<bool>(fields, "isOn");
    auto transition = EnumField<Toggle::ToggleTransition>(fields, "toggleTransition", 2);
    auto* toggle = object.AddComponent<Toggle>();
    base.Apply(*toggle, fields, nodes);
    Set(transition, *toggle, &Toggle::SetToggleTransition);
    Set(isOn, *toggle, &Toggle::SetIsOnWithoutNotify);
    // The graphic and the group are other nodes' components, so they arrive through callbacks,
    // while isOn is set right here. The toggle therefore gets its state before its group is
    // assigned.
    Link<Graphic>(nodes, fields, "graphic", *toggle, &Toggle::SetGraphic);
    Link<ToggleGroup>(nodes, fields, "group", *toggle, &Toggle::SetGroup);
}

// A toggle group is not a Selectable, so it skips SelectableFields and needs neither sprite
// references nor node references.
void MakeToggleGroup(GameObject& object, const nlohmann::json& fields) {
    std::optional<bool> allowSwitchOff = OptionalField<bool>(fields, "allowSwitchOff");
    Set(allowSwitchOff, *object.AddComponent<ToggleGroup>(), &ToggleGroup::SetAllowSwitchOff);
}

// Direction is a number from 0 to 3; a 4 throws "is not one of 0 to 3". The count passed to
// EnumField has to follow the enum if a direction is added, or the new number would be refused.
void MakeSlider(GameObject& object, const nlohmann::json& fields,
                const ComponentRegistry::References& references, NodeReferences& nodes) {
    SelectableFields base = SelectableFields::Read(fields, references);
    auto minValue = OptionalField<float>(fields, "minValue");
    auto maxValue = OptionalField<float>(fields, "maxValue");
    auto wholeNumbers = OptionalField<bool>(fields, "wholeNumbers");
    auto value = OptionalField<float>(fields, "value");
    auto direction = EnumField<Slider::Direction>(fields, "direction", 4);
    auto* slider = object.AddComponent<Slider>();
    base.Apply(*slider, fields, nodes);
    Set(direction, *slider, &Slider::SetDirection);
    Set(minValue, *slider, &Slider::SetMinValue);
    Set(maxValue, *slider, &Slider::SetMaxValue);
    Set(wholeNumbers, *slider, &Slider::SetWholeNumbers);
    // The value follows the limits and the whole-number setting, so it is set on a slider that
    // already has the document's range. With minValue 0, maxValue 10 and value 5, the 5 arrives
    // when both limits are in place.
    Set(value, *slider, &Slider::SetValueWithoutNotify);
    Link<RectTransform>(nodes, fields, "fillRect", *slider, &Slider::SetFillRect);
    Link<RectTransform>(nodes, fields, "handleRect", *slider, &Slider::SetHandleRect);
}

// Reads a string that must decode to exactly one code point, and returns nothing when the field is
// absent. The count is taken after decoding, not in bytes: "•" is three bytes in UTF-8 but one
// character, so it passes, while "**" throws. A letter followed by a separate combining accent
// counts as two and throws as well.
std::optional<char32_t> CharacterField(const nlohmann::json& fields, std::string_view key) {
    std::optional<std::string> value = OptionalField<std::string>(fields, key);
    if (!value) return std::nullopt;
    std::vector<char32_t> decoded;
    Utf8::Decode(*value, decoded);
    if (decoded.size() != 1) throw FieldError(key, "is not one character");
    return decoded.front();
}

// Reads every plain value into a local first, so a bad colour or a two-character asteriskChar is
// reported before the input field is added. The setters then run in a deliberate order, from the
// types to the text.
void MakeInputField(GameObject& object, const nlohmann::json& fields,
                    const ComponentRegistry::References& references, NodeReferences& nodes) {
    using F = InputField;
    SelectableFields base = SelectableFields::Read(fields, references);
    auto text = OptionalField<std::string>(fields, "text");
    auto characterLimit = OptionalField<int>(fields, "characterLimit");
    auto contentType = EnumField<F::ContentType>(fields, "contentType", 10);
    auto lineType = EnumField<F::LineType>(fields, "lineType", 3);
    auto inputType = EnumField<F::InputType>(fields, "inputType", 3);
    auto validation = EnumField<F::CharacterValidation>(fields, "characterValidation", 6);
    auto asterisk = CharacterField(fields, "asteriskChar");
    auto readOnly = OptionalField<bool>(fields, "readOnly");
    auto blinkRate = OptionalField<float>(fields, "caretBlinkRate");
    auto caretWidth = OptionalField<int>(fields, "caretWidth");
    auto caretColor = OptionalField(fields, "caretColor", ColorValue);
    auto selectionColor = OptionalField(fields, "selectionColor", ColorValue);
    auto* field = object.AddComponent<InputField>();
    base.Apply(*field, fields, nodes);
    // The explicit types only hold for a custom content type, so they go first.
    Set(lineType, *field, &F::SetLineType);
    Set(inputType, *field, &F::SetInputType);
    Set(validation, *field, &F::SetCharacterValidation);
    Set(contentType, *field, &F::SetContentType);
    Set(characterLimit, *field, &F::SetCharacterLimit);
    Set(asterisk, *field, &F::SetAsteriskChar);
    Set(readOnly, *field, &F::SetReadOnly);
    Set(blinkRate, *field, &F::SetCaretBlinkRate);
    Set(caretWidth, *field, &F::SetCaretWidth);
    Set(caretColor, *field, &F::SetCaretColor);
    Set(selectionColor, *field, &F::SetSelectionColor);
    // The text goes in after the types and the character limit, so the field already has the
    // document's rules when it receives its content.
    if (text) field->SetTextWithoutNotify(*text);
    Link<Text>(nodes, fields, "textComponent", *field, &F::SetTextComponent);
    Link<Graphic>(nodes, fields, "placeholder", *field, &F::SetPlaceholder);
}

// Turns the "options" list into option entries that carry a label and a null image, as the
// document format here has strings only. One entry of another kind, such as the 3 in ["Low", 3],
// throws and discards the whole list.
std::vector<Dropdown::OptionData> OptionsField(const nlohmann::json& fields) {
    std::vector<Dropdown::OptionData> options;
    for (const nlohmann::json& option : DocumentList(fields, "options")) {
        if (!option.is_string()) throw FieldError("options", "holds a value that is not a string");
        options.push_back({option.get<std::string>(), nullptr});
    }
    return options;
}

void MakeDropdown(GameObject& object, const nlohmann::json& fields,
                  const ComponentRegistry::References& references, NodeReferences& nodes) {
    SelectableFields base = SelectableFields::Read(fields, references);
    std::vector<Dropdown::OptionData> options = OptionsField(fields);
    auto value = OptionalField<int>(fields, "value");
    auto* dropdown = object.AddComponent<Dropdown>();
    base.Apply(*dropdown, fields, nodes);
    // The options precede the value, so the dropdown holds its list when the selection is set. The
    // local list is moved from and must not be used after this.
    dropdown->SetOptions(std::move(options));
    Set(value, *dropdown, &Dropdown::SetValueWithoutNotify);
    Link<RectTransform>(nodes, fields, "template", *dropdown, &Dropdown::SetTemplate);
    Link<Text>(nodes, fields, "captionText", *dropdown, &Dropdown::SetCaptionText);
    Link<Image>(nodes, fields, "captionImage", *dropdown, &Dropdown::SetCaptionImage);
    Link<Text>(nodes, fields, "itemText", *dropdown, &Dropdown::SetItemText);
    Link<Image>(nodes, fields, "itemImage", *dropdown, &Dropdown::SetItemImage);
}

}  // namespace

// Declares the sprite references shared by the selectable controls. The names must match the ones
// Read passes to references.Get. The list is built on the first call and lives for the rest of the
// program, so returning a reference to it is fine.
const std::vector<ComponentRegistry::ReferenceField>& SelectableReferenceFields() {
    static const std::vector<ComponentRegistry::ReferenceField> fields = {
        {"highlightedSprite", &Sprite::StaticType()},
        {"pressedSprite", &Sprite::StaticType()},
        {"selectedSprite", &Sprite::StaticType()},
        {"disabledSprite", &Sprite::StaticType()},
    };
    return fields;
}

SelectableFields SelectableFields::Read(const nlohmann::json& fields,
                                        const ComponentRegistry::References& references) {
    SelectableFields f;
    f.interactable = OptionalField<bool>(fields, "interactable");
    f.transition = EnumField<Selectable::Transition>(fields, "transition", 3);
    // The two arrays run in parallel: entry i of names is the key for entry i of colours, so index
    // 2 reads "pressedColor" into pressedColor. Keep their order and the loop's 5 in step when
    // adding a colour. The pointers refer to the local f and are used only before it is returned.
    Color* colours[] = {&f.colors.normalColor, &f.colors.highlightedColor, &f.colors.pressedColor,
                        &f.colors.selectedColor, &f.colors.disabledColor};
    const char* names[] = {"normalColor", "highlightedColor", "pressedColor", "selectedColor",
                           "disabledColor"};
    for (int i = 0; i < 5; ++i)
        SetIf(*colours[i], OptionalField(fields, names[i], ColorValue));
    SetIf(f.colors.colorMultiplier, OptionalField<float>(fields, "colorMultiplier"));
    SetIf(f.colors.fadeDuration, OptionalField<float>(fields, "fadeDuration"));
    f.sprites = {references.Get<Sprite>("highlightedSprite"),
                 references.Get<Sprite>("pressedSprite"), references.Get<Sprite>("selectedSprite"),
                 references.Get<Sprite>("disabledSprite")};
    return f;
}

// Transition and interactable are set only when the document gave them, but colours and sprites
// are set whole every time. A document without colour fields thus still replaces the component's
// colours with the defaults held in SelectableFields.
void SelectableFields::Apply(Selectable& selectable, const nlohmann::json& fields,
                             NodeReferences& nodes) const {
    Set(transition, selectable, &Selectable::SetTransition);
    selectable.SetColors(colors);
    selectable.SetSpriteState(sprites);
    Set(interactable, selectable, &Selectable::SetInteractable);
    // The callback holds a Ref, not the plain reference, because it may run after this call has
    // returned; if the selectable is gone by then, Get yields null and nothing is assigned.
    Ref<Selectable> target = &selectable;
    nodes.Component<Graphic>(fields, "targetGraphic", [target](Graphic* graphic) {
        if (Selectable* s = target.Get()) s->SetTargetGraphic(graphic);
    });
}

void RegisterUiControlComponentTypes() {
    RegisterUiControlCopiers();
    ComponentRegistry::Register("Selectable", SelectableReferenceFields(), &MakeSelectable);
    ComponentRegistry::Register("Button", SelectableReferenceFields(), &MakeButton);
    ComponentRegistry::Register("Toggle", SelectableReferenceFields(), &MakeToggle);
    ComponentRegistry::Register("ToggleGroup", &MakeToggleGroup);
    ComponentRegistry::Register("Slider", SelectableReferenceFields(), &MakeSlider);
    ComponentRegistry::Register("InputField", SelectableReferenceFields(), &MakeInputField);
    ComponentRegistry::Register("Dropdown", SelectableReferenceFields(), &MakeDropdown);
    // Each name registered with a factory above is registered for lookup too, under the same
    // spelling. A new control needs an entry in both lists.
    ComponentRegistry::RegisterLookup<Selectable>("Selectable");
    ComponentRegistry::RegisterLookup<Button>("Button");
    ComponentRegistry::RegisterLookup<Toggle>("Toggle");
    ComponentRegistry::RegisterLookup<ToggleGroup>("ToggleGroup");
    ComponentRegistry::RegisterLookup<Slider>("Slider");
    ComponentRegistry::RegisterLookup<InputField>("InputField");
    ComponentRegistry::RegisterLookup<Dropdown>("Dropdown");
}

}  // namespace engine
