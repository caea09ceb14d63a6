/*
 * Binds UILocalize for scripts: the two settings belong to one component and can be read and
 * written, the two callbacks are static, so one assignment serves them all. Start uses the
 * callbacks once, so they must be set before a component starts.
 */
#include "host/ui/UILocalizeLua.h"

#include "host/script/ComponentClass.h"
#include "host/ui/UILocalize.h"
#include "lua/Callback.h"

namespace host {

void RegisterUILocalize(lua::State& s) {
    ComponentClass<UILocalize>(s, "UILocalize",
                               "Has the scripts localise its label or image when it starts.")
        .Field("key", &UILocalize::key,
               "The text key; for an image, set to the name of the sprite it shows.")
        .Field("is_sprite", &UILocalize::is_sprite, "Whether it localises the image, not a label.")
        .StaticField("textLocalizeFunc_", &UILocalize::textLocalizeFunc_, lua::WriteOnly,
                     "Gives the text for a key; shared by every UILocalize.")
        .StaticField("spriteLocalizeFunc_", &UILocalize::spriteLocalizeFunc_, lua::WriteOnly,
                     "Called with the sprite's name and the image, to replace its sprite.");
}

}  // namespace host
