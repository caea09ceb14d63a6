#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace host {

// Asks the scripts to localise its object's label or image once, when it starts. A label gets
// textLocalizeFunc_(key) as its text (an empty key keeps the text); an image (is_sprite) sets
// `key` to the name of the sprite it shows and hands both to spriteLocalizeFunc_, which
// replaces the sprite. An unset callback is skipped.
class UILocalize : public engine::Behaviour {
  public:
    using TextLocalize = std::function<std::string(std::string)>;
    using SpriteLocalize = std::function<void(std::string, engine::Ref<engine::Image>)>;

    void Start() override;

    std::string key;
    bool is_sprite = false;

    // Set by scripts; shared by every UILocalize.
    static inline TextLocalize textLocalizeFunc_;
    static inline SpriteLocalize spriteLocalizeFunc_;

  private:
    void LocalizeSprite();
    void LocalizeText() const;
};

}  // namespace host
