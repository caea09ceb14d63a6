/*
 * Exposes the on/off control, its change event and the group that links several toggles. A toggle
 * joins a group through its group property, and the group then keeps at most one of its members
 * on. State changes reach scripts through onValueChanged, while SetIsOnWithoutNotify and the
 * group's optional sendCallback argument let a script change state silently.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "host/script/ComponentClass.h"
#include "host/script/ComponentMember.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineToggleEvent(lua::State& s) {
    // As with the slider's event, the callable members come from the UIEvent base, here for bool.
    lua::Class<engine::Toggle::ToggleEvent>(s, "Engine.Toggle.ToggleEvent",
                                            "A toggle's change event, with the new state.")
        .Base<engine::UIEvent<bool>>();
}

void RegisterEngineToggle(lua::State& s) {
    using engine::Toggle;
    // The graphic and group are handed out as Ref handles and taken back as plain pointers, the
    // same pattern the other component references follow.
    ComponentClass<Toggle, engine::Selectable>(s, "Engine.Toggle", "An on/off selectable.")
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn,
                  "On or off; setting it reports a change.")
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify,
                {"Sets the state without reporting it.", {"on"}})
        .Property(
            "graphic", [](const Toggle& t) { return engine::Ref<engine::Graphic>(t.graphic()); },
            [](Toggle& t, engine::Graphic* g) { t.SetGraphic(g); }, "Shown while on.")
        .Property(
            "group", [](const Toggle& t) { return engine::Ref<engine::ToggleGroup>(t.group()); },
            [](Toggle& t, engine::ToggleGroup* g) { t.SetGroup(g); },
            "The group it belongs to, or nil.")
        .Property(
            "toggleTransition",
            [](const Toggle& t) { return static_cast<int>(t.toggleTransition()); },
            [](Toggle& t, int v) {
                // The 2 covers None and Fade; the choice affects how the graphic appears, not when
                // isOn changes.
                t.SetToggleTransition(
                    detail::EnumFromScript<Toggle::ToggleTransition>(v, 2, "toggleTransition"));
            },
            "0 None (the graphic at once), 1 Fade.")
        .Property(
            "onValueChanged", [](Toggle& t) { return MemberOf(t, t.onValueChanged()); },
            "Invoked with the new state when it changes.");
}

void RegisterEngineToggleGroup(lua::State& s) {
    using engine::ToggleGroup;
    // With allowSwitchOff false the group wants one toggle left on, yet SetAllTogglesOff still
    // clears them all.
    ComponentClass<ToggleGroup, engine::UIBehaviour>(s, "Engine.ToggleGroup",
                                                     "Keeps at most one of its toggles on.")
        .Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff,
                  "Whether every toggle may be off.")
        .Method("NotifyToggleOn",
                [](ToggleGroup& g, engine::Toggle& t, std::optional<bool> send) {
                    // The toggle comes in as a reference, so the call needs an actual toggle, and
                    // its address tells the group which one to leave alone. Leaving out the second
                    // argument means callbacks are sent.
                    g.NotifyToggleOn(&t, send.value_or(true));
                },
                {"Turns the group's other toggles off.", {"toggle", "sendCallback"}})
        .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn, "Whether a toggle is on.")
        .Method(
            "ActiveToggles",
            [](const ToggleGroup& g) {
                // Each raw pointer from the group is wrapped in a Ref, the form in which
                // components are handed to scripts. When no toggle is on, the result is an empty
                // list.
                std::vector<engine::Ref<engine::Toggle>> on;
                for (engine::Toggle* t : g.ActiveToggles())
                    on.emplace_back(t);
                return on;
            },
            "The toggles that are on.")
        .Method(
            "GetFirstActiveToggle",
            [](const ToggleGroup& g) {
                return engine::Ref<engine::Toggle>(g.GetFirstActiveToggle());
            },
            "The first toggle that is on, or nil.")
        .Method(
            "SetAllTogglesOff",
            [](ToggleGroup& g, std::optional<bool> send) {
                // Callbacks are sent by default here too; pass false to clear the group silently.
                g.SetAllTogglesOff(send.value_or(true));
            },
            {"Turns every toggle off, even when switching off is not allowed.", {"sendCallback"}});
}

}  // namespace host
