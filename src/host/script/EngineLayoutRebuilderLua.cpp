/*
 * Lets Lua scripts run a layout at once or queue it for before the next frame draws, through two
 * static functions on a rectangle.
 */
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineLayoutRebuilder(lua::State& s) {
    using engine::LayoutRebuilder;
    using engine::RectTransform;
    // Use the immediate call when sizes are read straight after a change; after
    // MarkLayoutForRebuild they may still be the old ones.
    lua::Class<LayoutRebuilder>(s, "Engine.LayoutRebuilder", "Runs interface layouts.")
        .Static("ForceRebuildLayoutImmediate",
                [](RectTransform* rect) { LayoutRebuilder::ForceRebuildLayoutImmediate(rect); },
                {"Lays out the rectangle's subtree now.", {"layoutRoot"}})
        .Static("MarkLayoutForRebuild",
                [](RectTransform* rect) { LayoutRebuilder::MarkLayoutForRebuild(rect); },
                {"Lays out the layout the rectangle belongs to before the next frame draws.",
                 {"rect"}});
}

}  // namespace host
