/*
 * Shows a list of options by filling a template object with copies of its prototype item, and
 * keeps the chosen index. Show puts a full-screen blocker under the list, clones one item per
 * option and sizes the list. Picking an item or clicking the blocker ends in Hide, which destroys
 * the clones and the blocker and hides the template for reuse. The expanded_ flag ties this
 * together: it is set only after Show's checks pass, and DestroyShownList clears it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Above anything a game sorts its canvases by, the blocker just under the list.
constexpr int kListSortingOrder = 30000;

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (Transform* t = object.transform(); t; t = t->parent()) {
        // Later finds overwrite earlier ones, so the topmost canvas wins, not the nearest.
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>()) found = canvas;
    }
    return found;
}

// Its own canvas sorted above the rest, with a raycaster so its graphics take hits.
void RaiseAbove(GameObject& object, int sortingOrder) {
    Canvas* canvas = object.GetComponent<Canvas>();
    // The template is raised at every opening, so components left from the last time are reused.
    if (!canvas) canvas = object.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    if (!object.GetComponent<GraphicRaycaster>()) object.AddComponent<GraphicRaycaster>();
}

// Copies an item: per object its rect, image, text and toggle, the toggle's graphics pointing
// into the copy. Other components of an item are not copied.
class ItemCopy {
  public:
    GameObject* Copy(const GameObject& source, Transform* parent) {
        GameObject* copy = CopyTree(source, parent);
        // Links are set only after the whole tree is copied, since a toggle may point to a graphic
        // that is copied after it.
        for (auto [toggle, from] : toggles_) {
            toggle->SetTargetGraphic(Mapped(from->targetGraphic()));
            toggle->SetGraphic(Mapped(from->graphic()));
        }
        return copy;
    }

    template <class T>
    T* Mapped(T* original) const {
        auto it = graphics_.find(original);
        // Null for a graphic outside the copied item, and for a null original.
        return it == graphics_.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

  private:
    GameObject* CopyTree(const GameObject& source, Transform* parent) {
        GameObject* copy = GameObject::Create(source.name());
        // Kept inactive while it is being put together; the source's own state is applied at the
        // end.
        copy->SetActive(false);
        copy->SetLayer(source.layer());
        auto* rect = copy->AddComponent<RectTransform>();
        rect->SetParent(parent, false);
        if (const auto* from = dynamic_cast<const RectTransform*>(source.transform()))
            CopyRect(*from, *rect);
        if (const Image* image = source.GetComponent<Image>()) CopyImage(*image, *copy);
        if (const Text* text = source.GetComponent<Text>()) CopyText(*text, *copy);
        if (const Toggle* toggle = source.GetComponent<Toggle>()) CopyToggle(*toggle, *copy);
        // Recursion passes the new rect as parent, so the copy keeps the source's hierarchy and
        // child order.
        for (int i = 0; i < source.transform()->childCount(); ++i)
            CopyTree(*source.transform()->GetChild(i)->gameObject(), rect);
        copy->SetActive(source.activeSelf());
        return copy;
    }

    static void CopyRect(const RectTransform& from, RectTransform& to) {
        to.SetAnchorMin(from.anchorMin());
        to.SetAnchorMax(from.anchorMax());
        to.SetPivot(from.pivot());
        to.SetSizeDelta(from.sizeDelta());
        to.SetAnchoredPosition(from.anchoredPosition());
        to.SetLocalRotation(from.localRotation());
        to.SetLocalScale(from.localScale());
    }

    void CopyImage(const Image& from, GameObject& to) {
        Image* image = to.AddComponent<Image>();
        image->SetSprite(from.sprite());
        image->SetType(from.type());
        image->SetPreserveAspect(from.preserveAspect());
        CopyGraphic(from, *image);
    }

    void CopyText(const Text& from, GameObject& to) {
        Text* text = to.AddComponent<Text>();
        text->SetFont(from.font());
        text->SetFontSize(from.fontSize());
        text->SetFontStyle(from.fontStyle());
        text->SetAlignment(from.alignment());
        text->SetLineSpacing(from.lineSpacing());
        text->SetSupportRichText(from.supportRichText());
        text->SetHorizontalOverflow(from.horizontalOverflow());
        text->SetVerticalOverflow(from.verticalOverflow());
        text->SetText(from.text());
        CopyGraphic(from, *text);
    }

    void CopyGraphic(const Graphic& from, Graphic& to) {
        to.SetColor(from.color());
        to.SetRaycastTarget(from.raycastTarget());
        to.SetMaterial(from.material());
        // Recorded for images and texts alike, so Mapped can find the counterpart of either.
        graphics_[&from] = &to;
    }

    void CopyToggle(const Toggle& from, GameObject& to) {
        Toggle* toggle = to.AddComponent<Toggle>();
        toggle->SetTransition(from.transition());
        toggle->SetColors(from.colors());
        toggle->SetSpriteState(from.spriteState());
        toggle->SetInteractable(from.interactable());
        toggle->SetToggleTransition(from.toggleTransition());
        toggles_.emplace_back(toggle, &from);
    }

    std::unordered_map<const Graphic*, Graphic*> graphics_;
    std::vector<std::pair<Toggle*, const Toggle*>> toggles_;
};

}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Brings the index into the new range silently: index 4 becomes 2 when only three options
    // remain.
    Set(value_, false);
    // Still needed after Set, which returns early when the index is unchanged although the option
    // behind it may differ.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    // Appending cannot push the current index out of range, so it is left as it is.
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        options_.push_back({text, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetTemplate(RectTransform* rect) {
    template_ = rect;
    // An open list is not hidden under the user.
    if (rect && !expanded_) rect->gameObject()->SetActive(false);
}

void Dropdown::SetCaptionText(Text* text) {
    captionText_ = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    captionImage_ = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // With no options, value_ is 0 but matches nothing, so the caption is emptied.
    const OptionData* shown =
        value_ >= 0 && value_ < static_cast<int32_t>(options_.size()) ? &options_[value_] : nullptr;
    if (Text* caption = captionText_.Get()) caption->SetText(shown ? shown->text : std::string());
    if (Image* image = captionImage_.Get()) {
        image->SetSprite(shown ? shown->image : nullptr);
        // An image without a sprite is switched off rather than left drawing blank.
        image->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || expanded_) return;
    RectTransform* list = template_.Get();
    if (!list) {
        Log::Warning("Dropdown '" + gameObject()->name() + "': no template to show the list from");
        return;
    }
    Toggle* prototype = list->gameObject()->GetComponentInChildren<Toggle>(true);
    // Checked before anything is changed, so a failed Show leaves nothing to undo. MakeBlocker
    // also relies on the root canvas found here.
    if (!prototype || !RootCanvasOf(*gameObject())) {
        Log::Warning("Dropdown '" + gameObject()->name() +
                     "': the template needs an item with a Toggle, inside a canvas");
        return;
    }
    expanded_ = true;
    MakeBlocker();
    RaiseAbove(*list->gameObject(), kListSortingOrder);
    // The prototype only serves as a pattern; just its copies are shown.
    prototype->gameObject()->SetActive(false);
    for (int32_t i = 0; i < static_cast<int32_t>(options_.size()); ++i)
        items_.push_back(MakeItem(*prototype, i));
    // The content holds the items from the top down.
    auto* itemRect = dynamic_cast<RectTransform*>(prototype->transform());
    auto* content = itemRect ? dynamic_cast<RectTransform*>(itemRect->parent()) : nullptr;
    if (content && itemRect) {
        float height = itemRect->rect().height;
        Vector2 size = content->sizeDelta();
        // Five options of height 20 make the content 100 high; no options make it 0.
        size.y = height * static_cast<float>(options_.size());
        content->SetSizeDelta(size);
        FitList(*list, *content);
    }
    // Shown last, once the items and sizes are in place.
    list->gameObject()->SetActive(true);
}

void Dropdown::FitList(RectTransform& list, const RectTransform& content) {
    auto* viewport = dynamic_cast<RectTransform*>(content.parent());
    if (!viewport) return;
    // Fewer items than the template has room for: the list shrinks to them.
    float extra = viewport->rect().height - content.rect().height;
    // Saved before shrinking, so that DestroyShownList can restore it and the next opening starts
    // from the full size.
    listSize_ = list.sizeDelta();
    if (extra > 0)
        list.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, list.rect().height - extra);
}

GameObject* Dropdown::MakeItem(Toggle& prototype, int32_t index) {
    // A new copier per item keeps its map limited to this one copy.
    ItemCopy copier;
    GameObject* item = copier.Copy(*prototype.gameObject(), prototype.transform()->parent());
    item->SetName("Item " + std::to_string(index) + ": " + options_[index].text);
    auto* rect = dynamic_cast<RectTransform*>(item->transform());
    auto* from = dynamic_cast<RectTransform*>(prototype.transform());
    if (rect && from) {
        Vector2 position = from->anchoredPosition();
        // Rows go downwards, towards negative y: with height 20 and the prototype at -10, index 2
        // lands at -50.
        position.y -= from->rect().height * static_cast<float>(index);
        rect->SetAnchoredPosition(position);
    }
    // The prototype's label is translated to the one in this copy; a label outside the prototype
    // gives null and is skipped.
    if (Text* label = copier.Mapped(itemText_.Get())) label->SetText(options_[index].text);
    if (Image* image = copier.Mapped(itemImage_.Get())) {
        image->SetSprite(options_[index].image);
        image->SetEnabled(options_[index].image != nullptr);
    }
    item->SetActive(true);
    if (Toggle* toggle = item->GetComponent<Toggle>()) {
        // Set silently and before the listener is added, so marking the current option does not
        // count as a choice.
        toggle->SetIsOnWithoutNotify(index == value_);
        // The new state is ignored: clicking the option that is already on turns its toggle off,
        // yet still selects it and closes the list.
        toggle->onValueChanged().AddListener([this, index](bool) { SelectItem(index); });
    }
    return item;
}

void Dropdown::MakeBlocker() {
    GameObject* blocker = GameObject::Create("Blocker");
    auto* rect = blocker->AddComponent<RectTransform>();
    // Placed under the root canvas with stretched anchors and no size delta, it covers that whole
    // canvas, not just the dropdown's surroundings.
    rect->SetParent(RootCanvasOf(*gameObject())->transform(), false);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // One below the list, so clicks on items reach the items and clicks elsewhere land here.
    RaiseAbove(*blocker, kListSortingOrder - 1);
    Image* image = blocker->AddComponent<Image>();
    // Fully transparent: it exists to catch clicks, not to be seen.
    image->SetColor(Color::clear());
    Button* button = blocker->AddComponent<Button>();
    button->SetTransition(Transition::None);
    button->onClick().AddListener([this] { Hide(); });
    blocker_ = blocker;
}

void Dropdown::Hide() {
    if (!expanded_) return;
    DestroyShownList();
    // Returns the selection to the dropdown, as the item that may have held it is being destroyed.
    if (IsActive()) Select();
}

bool Dropdown::IsExpanded() const {
    return expanded_;
}

void Dropdown::DestroyShownList() {
    expanded_ = false;
    for (const Ref<GameObject>& item : items_) {
        // An item may already have gone by other means, so each reference is checked.
        if (GameObject* object = item.Get()) Object::Destroy(object);
    }
    items_.clear();
    if (GameObject* blocker = blocker_.Get()) Object::Destroy(blocker);
    blocker_ = nullptr;
    RectTransform* list = template_.Get();
    if (!list) return;
    list->gameObject()->SetActive(false);
    if (listSize_) list->SetSizeDelta(*listSize_);
    // Clears the saved size so that it is not applied a second time.
    listSize_.reset();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}

void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

void Dropdown::Awake() {
    Selectable::Awake();
    RectTransform* list = template_.Get();
    if (!list) return;
    list->gameObject()->SetActive(false);
    if (listSize_) list->SetSizeDelta(*listSize_);
    listSize_.reset();
}

void Dropdown::OnDisable() {
    // Calls the cleanup directly rather than Hide, which could also select this control.
    if (expanded_) DestroyShownList();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    if (expanded_) DestroyShownList();
}

void Dropdown::Set(int32_t value, bool sendCallback) {
    int32_t clamped = ClampValue(value);
    // Compares after clamping, so with three options and index 2 current, asking for 7 changes
    // nothing and notifies no one.
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    // Invoked last, so listeners find the value and caption already updated.
    if (sendCallback) onValueChanged_.Invoke(value_);
}

int32_t Dropdown::ClampValue(int32_t value) const {
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp requires that it is
    // not below the lower one.
    return std::clamp(value, 0, std::max(0, static_cast<int32_t>(options_.size()) - 1));
}

// Runs from within the item's own toggle callback.
void Dropdown::SelectItem(int32_t index) {
    SetValue(index);
    Hide();
}

}  // namespace engine
