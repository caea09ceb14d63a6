/*
 * Builds a Text label from document fields. MakeText reads the fields into optionals, adds the
 * label, then calls a setter for each value that was present. The font takes a second route: it is
 * declared as a reference field at registration, and MakeText asks `references` for the loaded
 * Font, using the path string only to word a warning.
 */
#include "engine/ui/UiTextComponentTypes.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// An enum field written as its integer, one of the first `count`.
template <class E>
std::optional<E> EnumField(const nlohmann::json& fields, std::string_view key, int count) {
    // For fontStyle the count is 4, so 0 to 3 pass while -1 and 4 throw. Casting first would let
    // an undefined enumerator through to the label.
    std::optional<int> value = OptionalField<int>(fields, key);
    if (!value) return std::nullopt;
    if (*value < 0 || *value >= count) {
        throw FieldError(key, "is not one of 0 to " + std::to_string(count - 1));
    }
    return static_cast<E>(*value);
}

// Does nothing for an empty optional, which is how an absent field keeps the label's default.
template <class T, class Setter>
void Set(const std::optional<T>& value, Text& text, Setter setter) {
    if (value) (text.*setter)(*value);
}

// Every field is read before the label is added, so one of the wrong type adds no label; an
// absent one keeps the label's default.
void MakeText(GameObject& object, const nlohmann::json& fields,
              const ComponentRegistry::References& references) {
    auto text = OptionalField<std::string>(fields, "text");
    // Read as a string even though the font itself comes from `references`: it tells a font that
    // was named but not found from one that was never named.
    auto fontPath = OptionalField<std::string>(fields, "font");
    auto fontSize = OptionalField<int>(fields, "fontSize");
    auto fontStyle = EnumField<FontStyle>(fields, "fontStyle", 4);
    auto lineSpacing = OptionalField<float>(fields, "lineSpacing");
    auto alignment = EnumField<TextAnchor>(fields, "alignment", 9);
    auto horizontal = EnumField<HorizontalWrapMode>(fields, "horizontalOverflow", 2);
    auto vertical = EnumField<VerticalWrapMode>(fields, "verticalOverflow", 2);
    auto bestFit = OptionalField<bool>(fields, "resizeTextForBestFit");
    auto minSize = OptionalField<int>(fields, "resizeTextMinSize");
    auto maxSize = OptionalField<int>(fields, "resizeTextMaxSize");
    auto richText = OptionalField<bool>(fields, "supportRichText");
    auto color = OptionalField(fields, "color", ColorValue);
    auto raycastTarget = OptionalField<bool>(fields, "raycastTarget");
    auto maskable = OptionalField<bool>(fields, "maskable");

    auto* label = object.AddComponent<Text>();
    // Three outcomes: a loaded font is set; a path without a font logs a warning and building goes
    // on; no font field at all keeps the default silently.
    if (auto font = references.Get<Font>("font")) {
        label->SetFont(std::move(font));
    } else if (fontPath) {
        Log::Warning("Text on {0}: font {1} not found; drawing with the default font",
                     object.name(), *fontPath);
    }
    Set(fontSize, *label, &Text::SetFontSize);
    Set(fontStyle, *label, &Text::SetFontStyle);
    Set(lineSpacing, *label, &Text::SetLineSpacing);
    Set(alignment, *label, &Text::SetAlignment);
    Set(horizontal, *label, &Text::SetHorizontalOverflow);
    Set(vertical, *label, &Text::SetVerticalOverflow);
    Set(bestFit, *label, &Text::SetResizeTextForBestFit);
    Set(minSize, *label, &Text::SetResizeTextMinSize);
    Set(maxSize, *label, &Text::SetResizeTextMaxSize);
    Set(richText, *label, &Text::SetSupportRichText);
    if (color) label->SetColor(*color);
    if (raycastTarget) label->SetRaycastTarget(*raycastTarget);
    if (maskable) label->SetMaskable(*maskable);
    // Moving out of the optional is fine because this is its last use.
    if (text) label->SetText(std::move(*text));
}

}  // namespace

void RegisterUiTextComponentTypes() {
    // The key declared here must match the one MakeText passes to references.Get, or the font
    // lookup finds nothing under that name.
    ComponentRegistry::Register("Text", {{"font", &Font::StaticType()}}, &MakeText);
}

}  // namespace engine
