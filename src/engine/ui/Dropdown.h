#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;
class Toggle;

// A button that opens a list of options and shows the chosen one. The list is its template (an
// inactive object, usually a child, holding an item: an object with a Toggle and the item text
// and image): Show turns it on above the rest of the canvas with one copy of the item per option,
// and a click anywhere else closes it again.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
  public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    class DropdownEvent : public UIEvent<int32_t> {};

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<OptionData>& options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    // The chosen option's index, within the options (0 when there are none).
    int32_t value() const { return value_; }
    void SetValue(int32_t value) { Set(value, true); }
    void SetValueWithoutNotify(int32_t value) { Set(value, false); }
    DropdownEvent& onValueChanged() { return onValueChanged_; }

    RectTransform* templateRect() const { return template_.Get(); }
    void SetTemplate(RectTransform* rect);
    Text* captionText() const { return captionText_.Get(); }
    void SetCaptionText(Text* text);
    Image* captionImage() const { return captionImage_.Get(); }
    void SetCaptionImage(Image* image);
    // The item's label and picture inside the template, copied for every option.
    Text* itemText() const { return itemText_.Get(); }
    void SetItemText(Text* text) { itemText_ = text; }
    Image* itemImage() const { return itemImage_.Get(); }
    void SetItemImage(Image* image) { itemImage_ = image; }

    // Shows the caption of the chosen option.
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Set(int32_t value, bool sendCallback);
    int32_t ClampValue(int32_t value) const;
    void SelectItem(int32_t index);
    GameObject* MakeItem(Toggle& prototype, int32_t index);
    void MakeBlocker();
    void FitList(RectTransform& list, const RectTransform& content);
    void DestroyShownList();

    std::vector<OptionData> options_;
    Ref<RectTransform> template_;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<Text> itemText_;
    Ref<Image> itemImage_;
    Ref<GameObject> blocker_;
    std::vector<Ref<GameObject>> items_;
    // The template's size before a shown list was fitted to its items.
    std::optional<Vector2> listSize_;
    DropdownEvent onValueChanged_;
    int32_t value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
