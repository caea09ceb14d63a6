/*
 * Binds the dropdown, its option type and its change event to scripts. Options are values inside
 * the engine but shared objects in scripts, so each crossing copies them: reading makes new shared
 * objects, and assigning or adding copies their contents back. AddOptions also accepts plain
 * texts, which become options without a picture. References to the template, captions and item
 * parts are handed out as Ref and taken as pointers.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/script/ComponentClass.h"
#include "host/script/ComponentMember.h"
#include "host/script/EngineLua.h"
#include "lua/Error.h"
#include "lua/Table.h"

namespace host {

namespace {

using engine::Dropdown;
using Option = Dropdown::OptionData;

// Options cross as copies, shared so a script can fill one and pass it on.
std::vector<Option> Copies(const std::vector<std::shared_ptr<Option>>& options) {
    // Builds a separate list of values, so later changes to the script's option objects do not
    // reach the dropdown.
    std::vector<Option> out;
    for (const auto& option : options) {
        // Null entries are dropped, not kept as blanks, and the ones after them move up: A, null,
        // C becomes A, C, with C at index 1 instead of 2.
        if (option) out.push_back(*option);
    }
    return out;
}

// A sequence of texts and options; anything else raises, naming its place.
std::vector<Option> FromTable(const lua::Table& options) {
    std::vector<Option> out;
    // Lua sequences count from 1, so the loop runs up to and including Length(), and the index in
    // the error message is the one the script author sees.
    for (size_t i = 1; i <= options.Length(); ++i) {
        // The text reading is tried first. The string is a temporary copy and can be moved into
        // the option.
        if (auto text = options.Get<std::string>(i)) {
            out.push_back({std::move(*text), nullptr});
        } else if (auto option = options.Get<std::shared_ptr<Option>>(i); option && *option) {
            // The condition above needs both a successful conversion and a non-null pointer, so a
            // null option falls through to the error instead of being dereferenced.
            out.push_back(**option);
        } else {
            // Raising discards the partly built list. FromTable finishes before AddOptions is
            // called on the dropdown, so a bad third entry adds none of the first two.
            throw lua::Error("AddOptions: entry " + std::to_string(i) +
                             " is neither a text nor an Engine.Dropdown.OptionData");
        }
    }
    return out;
}

}  // namespace

void RegisterEngineDropdownOptionData(lua::State& s) {
    // Held by shared pointer: the factories return make_shared objects, which scripts can keep,
    // edit and put into several lists.
    lua::Class<Option>(s, "Engine.Dropdown.OptionData", "One option: its text and picture.")
        .Constructor<>("An empty option.")
        .Factory(
            [](std::string text) {
                return std::make_shared<Option>(Option{std::move(text), nullptr});
            },
            {"An option with a text.", {"text"}})
        .Factory(
            [](std::string text, std::shared_ptr<engine::Sprite> image) {
                return std::make_shared<Option>(Option{std::move(text), std::move(image)});
            },
            {"An option with a text and a picture.", {"text", "image"}})
        .Field("text", &Option::text, "The text shown.")
        .Field("image", &Option::image, "The picture shown, or nil.");
}

void RegisterEngineDropdownEvent(lua::State& s) {
    // No constructor is registered here, unlike for an event trigger's TriggerEvent; scripts reach
    // this event through onValueChanged.
    lua::Class<Dropdown::DropdownEvent>(s, "Engine.Dropdown.DropdownEvent",
                                        "A dropdown's change event, with the chosen index.")
        .Base<engine::UIEvent<int32_t>>();
}

void RegisterEngineDropdown(lua::State& s) {
    using engine::Image;
    using engine::Ref;
    using engine::Text;
    ComponentClass<Dropdown, engine::Selectable>(s, "Engine.Dropdown",
                                                 "A button that opens a list of options.")
        .Property(
            "options",
            [](const Dropdown& d) {
                // Each read allocates new option objects. Changing the text of options[1] alters
                // only that copy, so a script must keep the sequence, edit it and assign it back.
                std::vector<std::shared_ptr<Option>> out;
                for (const Option& o : d.options())
                    out.push_back(std::make_shared<Option>(o));
                return out;
            },
            [](Dropdown& d, const std::vector<std::shared_ptr<Option>>& options) {
                // Assigning replaces the whole list, and nil entries are skipped by Copies,
                // whereas AddOptions raises on them.
                d.SetOptions(Copies(options));
            },
            "The options (copies: set the list back after changing one).")
        .Property("value", &Dropdown::value, &Dropdown::SetValue,
                  "The chosen option's index (from 0); setting it reports a change.")
        .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify,
                {"Chooses an option without reporting it.", {"value"}})
        .Method(
            "AddOptions",
            [](Dropdown& d, const lua::Table& options) { d.AddOptions(FromTable(options)); },
            {"Adds options at the end: texts or Engine.Dropdown.OptionData, mixed.", {"options"}})
        .Method("ClearOptions", &Dropdown::ClearOptions, "Removes every option.")
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue,
                "Shows the chosen option's caption again.")
        .Method("Show", &Dropdown::Show, "Opens the list.")
        .Method("Hide", &Dropdown::Hide, "Closes the list.")
        .Property(
            "template",
            [](const Dropdown& d) { return Ref<engine::RectTransform>(d.templateRect()); },
            [](Dropdown& d, engine::RectTransform* r) { d.SetTemplate(r); },
            "The list shown, holding the item copied per option.")
        .Property(
            "captionText", [](const Dropdown& d) { return Ref<Text>(d.captionText()); },
            [](Dropdown& d, Text* t) { d.SetCaptionText(t); }, "Shows the chosen option's text.")
        .Property(
            "captionImage", [](const Dropdown& d) { return Ref<Image>(d.captionImage()); },
            [](Dropdown& d, Image* i) { d.SetCaptionImage(i); },
            "Shows the chosen option's picture.")
        .Property(
            "itemText", [](const Dropdown& d) { return Ref<Text>(d.itemText()); },
            [](Dropdown& d, Text* t) { d.SetItemText(t); }, "The item's label in the template.")
        .Property(
            "itemImage", [](const Dropdown& d) { return Ref<Image>(d.itemImage()); },
            [](Dropdown& d, Image* i) { d.SetItemImage(i); }, "The item's picture in the template.")
        .Property(
            "onValueChanged", [](Dropdown& d) { return MemberOf(d, d.onValueChanged()); },
            "Invoked with the chosen index when it changes.");
}

}  // namespace host
