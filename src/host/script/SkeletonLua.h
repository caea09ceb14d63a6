#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/skeleton/TrackEntry.h"
#include "lua/State.h"

namespace host {

// The skeletal-animation exports, in their order at the end of the custom list.
void RegisterSkeletonAnimation(lua::State& s);
void RegisterSkeletonGraphic(lua::State& s);
void RegisterAnimationState(lua::State& s);
void RegisterTrackEntry(lua::State& s);
void RegisterIAnimationStateComponent(lua::State& s);

// An event callback as scripts give it: the entry and the event's name, int, float and string.
using ScriptEventCallback =
    std::function<void(std::shared_ptr<engine::TrackEntry>, std::string, int, float, std::string)>;
inline engine::TrackEntry::EventCallback EventCallback(ScriptEventCallback callback) {
    if (!callback) return {};
    return [callback = std::move(callback)](std::shared_ptr<engine::TrackEntry> entry,
                                            const engine::SkeletonEvent& event) {
        callback(std::move(entry), event.name, event.intValue, event.floatValue, event.stringValue);
    };
}

}  // namespace host
