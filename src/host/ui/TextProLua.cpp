/*
 * Exposes TextPro to scripts as a class on top of engine::Text. The methods are small lambdas that
 * forward to the component, while fields are bound by member pointer: a script's write to
 * linkColor lands in the member without running any TextPro method, so the label has to be marked
 * dirty separately. Both callbacks are write-only, so scripts can set them but not read them back.
 */
#include "host/ui/TextProLua.h"

#include "engine/asset/Sprite.h"
#include "engine/ui/PointerEventData.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineValueLua.h"
#include "host/ui/TextPro.h"
#include "lua/Callback.h"

namespace host {

void RegisterTextPro(lua::State& s) {
    // Scripts refer to these quoted names, so renaming one breaks them although the C++ still
    // compiles.
    ComponentClass<TextPro, engine::Text>(
        s, "TextPro", "A label with clickable <a href=NAME> links and <quad name=...> images.")
        .Method(
            "SetVerticesDirty", [](TextPro& t) { t.SetVerticesDirty(); },
            "Rewrites the text and rebuilds the mesh; call after changing linkColor.")
        .Method("OnPointerClick",
                [](TextPro& t, engine::PointerEventData& e) { t.OnPointerClick(e); },
                {"Calls onHrefClick with the link under the event's position.", {"eventData"}})
        .Method("OnPointerDown",
                [](TextPro& t, engine::PointerEventData& e) { t.OnPointerDown(e); },
                {"Takes the press; nothing else.", {"eventData"}})
        .Method("OnPointerUp", [](TextPro& t, engine::PointerEventData& e) { t.OnPointerUp(e); },
                {"Takes the release; nothing else.", {"eventData"}})
        .Field("linkColor", &TextPro::linkColor, "The colour of link text; its alpha is not used.")
        .Field("onHrefClick", &TextPro::onHrefClick, lua::WriteOnly,
               "Called with the link's name on a click.")
        .StaticField("funLoadSprite", &TextPro::funLoadSprite, lua::WriteOnly,
                     "Loads an inline image's sprite by name for every label; nil loads from "
                     "the built-in resources.");
}

}  // namespace host
