/*
 * Start picks a path by is_sprite, and both end in a shared callback: the label path writes the
 * returned text back, the image path leaves the change to the callback.
 */
#include "host/ui/UILocalize.h"

#include "engine/asset/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace host {

void UILocalize::Start() {
    if (is_sprite)
        LocalizeSprite();
    else
        LocalizeText();
}

void UILocalize::LocalizeSprite() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    // The sprite it shows: a swapped-in one counts.
    const auto& sprite = image->overrideSprite();
    // With no sprite the key becomes empty, and the callback still runs.
    key = sprite ? sprite->name() : std::string();
    if (spriteLocalizeFunc_) spriteLocalizeFunc_(key, engine::Ref<engine::Image>(image));
}

void UILocalize::LocalizeText() const {
    auto* label = GetComponent<engine::Text>();
    if (!label || key.empty() || !textLocalizeFunc_) return;
    label->SetText(textLocalizeFunc_(key));
}

}  // namespace host
