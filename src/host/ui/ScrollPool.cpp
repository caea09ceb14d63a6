/*
 * Shows a long list with a small number of cards: a window of `poolSize` indices from
 * `curStartIndex` has cards, and those that leave it are reused. InitPool brings the data, while
 * InitBase, started by OnEnable or InitPool, prepares the template; DoInit goes ahead once both
 * are done, whichever came first. From then on OnScrollHandler shifts the window as the content
 * moves. Derived classes supply the layout through the virtual methods.
 */
#include "host/ui/ScrollPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/task/Wait.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace host {

namespace {

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// A hidden card stays an active object, so it must also stop blocking raycasts or it would catch
// presses unseen.
void SetShown(engine::CanvasGroup& card, bool shown) {
    card.SetAlpha(shown ? 1.0f : 0.0f);
    card.SetBlocksRaycasts(shown);
}

}  // namespace

ScrollPool::~ScrollPool() = default;

void ScrollPool::InitPool(int32_t objNum, InitFunc initFunc, int32_t targetIndex) {
    // ReleaseCard erases the entry even when its card is gone, so this loop ends.
    while (!curCards.empty())
        ReleaseCard(curCards.begin()->first);
    userTargetIndex = targetIndex;
    dataNum = objNum;
    userInitFunc = std::move(initFunc);
    readyData = true;
    // Before set-up is complete the data is only stored, and InitBase finishes by calling DoInit.
    // On an inactive object OnEnable starts the set-up later.
    if (readyBase && readyStart) {
        DoInit();
    } else if (gameObject()->activeInHierarchy()) {
        StartSetUp();
    }
}

// `readyStart` stays set, so the next set-up measures the template again without putting it in the
// pool a second time. That set-up starts with the next InitPool or OnEnable.
void ScrollPool::ReloadConfig() {
    readyBase = false;
    RemoveScrollHandler();
}

void ScrollPool::SetListAtIndex(int32_t index) {
    // Index 0 leaves the list where it is.
    if (index == 0) return;
    if (auto* content = ContentRect()) content->SetAnchoredPosition(GetTargetPos(index));
}

std::vector<int32_t> ScrollPool::GetCurView() const {
    std::vector<int32_t> view;
    // With 5 cards and a start of 3 the view is 3 to 7. When the pool covers the data, the view is
    // the whole list.
    if (poolSize < dataNum) {
        for (int32_t i = 0; i < poolSize; ++i)
            view.push_back(curStartIndex + i);
    } else {
        for (int32_t i = 1; i <= dataNum; ++i)
            view.push_back(i);
    }
    return view;
}

void ScrollPool::SetPadding(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    padding = {left, right, top, bottom};
}

// Cards already shown keep their objects: InitCard finds them by index, then places and fills them
// again.
void ScrollPool::_RefreshList() {
    for (int32_t index : GetCurView())
        InitCard(index);
}

engine::Vector2 ScrollPool::GetTargetPos(int32_t /*index*/) {
    return {};
}
void ScrollPool::InitListSize(int32_t /*num*/) {}
int32_t ScrollPool::GetStartIndex() {
    return 1;
}
void ScrollPool::InitCardPosAndName(int32_t /*index*/, engine::GameObject* /*card*/) {}
int32_t ScrollPool::GetMaxPoolSize() {
    return 1;
}

void ScrollPool::OnEnable() {
    // A set-up cut short by deactivation left readyBase set without readyStart: run it again.
    if (!readyBase || !readyStart) StartSetUp();
}

// The listener captures `this`, so it must not outlive the component.
void ScrollPool::OnDestroy() {
    RemoveScrollHandler();
}

engine::GameObject* ScrollPool::ShownCard(int32_t index) const {
    auto it = curCards.find(index);
    return it != curCards.end() && it->second ? it->second->gameObject() : nullptr;
}

engine::RectTransform* ScrollPool::ViewRect() const {
    return RectOf(scrollRect);
}
engine::RectTransform* ScrollPool::ContentRect() const {
    return RectOf(scrollList);
}

float ScrollPool::JumpOffset(int32_t index, int32_t slot, float pitch, float lead, float content,
                             float view) const {
    // Content that fits needs no scrolling, and past this check the upper bound of the clamp is
    // above 0.
    if (index < 2 || content <= view) return 0.0f;
    // With pitch 110, lead 20, no location offset, content 1000 and view 400, slot 4 gives 350,
    // while slot 8 gives 790 and is held at 600, the end of the list.
    return std::clamp(locationOffset + pitch * static_cast<float>(slot - 1) + lead, 0.0f,
                      content - view);
}

void ScrollPool::PlaceCard(engine::GameObject* card, engine::Vector2 at) {
    if (auto* rect = card->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
}

int32_t ScrollPool::SlotsInView(float view, float pitch, float gap) {
    // A card without extent along the axis would need endless cards; one is what it can show.
    if (!(pitch > 0.0f)) return 1;
    auto whole = static_cast<int32_t>(std::trunc(view / pitch));
    // Part of a card can show at both ends. With pitch 110 and gap 10, a view of 320 holds 2
    // pitches and leaves 100, more than the gap, so 4 cards; a view of 225 leaves 5, so 3.
    return std::fmod(view, pitch) > gap ? whole + 2 : whole + 1;
}

int32_t ScrollPool::FirstVisibleSlot(float scrolled, float lead, float size, float pitch) {
    // Slot 0 ends at lead + size. With lead 20, size 100 and pitch 110, a scroll of 119 still
    // gives 0, and 120 gives 1.
    if (scrolled < size + lead || !(pitch > 0.0f)) return 0;
    return static_cast<int32_t>(std::floor((scrolled - lead - size) / pitch)) + 1;
}

void ScrollPool::StartSetUp() {
    // One set-up at a time: a second one would run the initialisation twice.
    if (engine::Component::IsRunning(setUp_)) return;
    setUp_ = StartCoroutine(InitBase());
}

engine::Task ScrollPool::InitBase() {
    // The flags stay as they were, so a later InitPool or OnEnable can try again.
    if (!scrollRect || !scrollList || !prefab) co_return;
    readyBase = true;
    SetListPivot();
    SetListAtIndex(1);
    // Card and view sizes are read after this wait, when the frame's layout has been done.
    co_await engine::WaitForEndOfFrame{};
    // Checked again, as the objects may have been destroyed during the wait.
    if (!scrollList || !prefab) co_return;
    PrepareTemplate();
    readyStart = true;
    DoInit();
}

void ScrollPool::PrepareTemplate() {
    prefab->SetActive(true);
    auto* group = prefab->GetComponent<engine::CanvasGroup>();
    if (!group) group = prefab->AddComponent<engine::CanvasGroup>();
    SetShown(*group, false);
    auto* rect = RectOf(prefab);
    if (rect) {
        cardSize = rect->rect().size();
        // With the pivot at the top left, a card's anchored position is that of its top left
        // corner; copies take this over.
        rect->SetPivot({0.0f, 1.0f});
    }
    // Unless it is to be kept, the template itself becomes the first pooled card. `readyStart` is
    // still false only in the first complete set-up, so it is added once.
    if (!keepPrefab && !readyStart) {
        pool.emplace_back(group);
        prefab->transform()->SetParent(scrollList->transform(), false);
    }
}

void ScrollPool::DoInit() {
    if (!readyBase || !readyStart || !readyData) return;
    // The order matters: a grid learns its cards per line here, the content size depends on that,
    // the jump is limited by the content size, and the window start is read from the resulting
    // position.
    poolSize = GetMaxPoolSize();
    InitListSize(dataNum);
    SetListAtIndex(userTargetIndex);
    curStartIndex = WindowStart();
    std::vector<int32_t> view = GetCurView();
    // A set-up after ReloadConfig comes without InitPool's release: cards outside the new
    // window would stay shown over the others.
    std::vector<int32_t> stale;
    for (const auto& [index, card] : curCards)
        if (std::find(view.begin(), view.end(), index) == view.end()) stale.push_back(index);
    for (int32_t index : stale)
        ReleaseCard(index);
    for (int32_t index : view)
        InitCard(index);

    // DoInit can run many times; without this each run would add another listener.
    RemoveScrollHandler();
    auto* scroll = scrollRect ? scrollRect->GetComponent<engine::ScrollRect>() : nullptr;
    if (scroll) {
        // Remembered apart from `scrollRect`, so the listener is removed from the right object
        // even if that reference changes.
        handlerOwner_ = scroll;
        handler_ = scroll->onValueChanged().AddListener(
            [this](engine::Vector2 position) { OnScrollHandler(position); });
    } else {
        engine::Log::Error("Can not find componenet <ScrollRect> in gameObject 'scrollRect'");
    }
    if (userInitFinishCb) userInitFinishCb();
}

int32_t ScrollPool::WindowStart() {
    int32_t s = GetStartIndex();
    // The last start that still fills the window: 20 entries and 5 cards give 16, so a computed
    // start of 18 becomes 16.
    int32_t m = dataNum - poolSize + 1;
    if (m < s) return m;
    return s < 2 ? 1 : s;
}

void ScrollPool::InitCard(int32_t index) {
    auto it = curCards.find(index);
    engine::CanvasGroup* card = it != curCards.end() ? it->second.Get() : nullptr;
    if (!card) {
        card = GetCard();
        if (!card) return;
        curCards[index] = card;
        if (auto* rect = card->gameObject()->GetComponent<engine::RectTransform>()) {
            // Anchoring to the content's top left corner makes PlaceCard's offsets count from
            // there, whatever anchors the template had.
            rect->SetAnchorMin({0.0f, 1.0f});
            rect->SetAnchorMax({0.0f, 1.0f});
            rect->SetSizeDelta(cardSize);
        }
    }
    InitCardPosAndName(index, card->gameObject());
    // The place within the window, 0 for its first card, so `curStartIndex` must be up to date
    // before this call.
    card->transform()->SetSiblingIndex(index - curStartIndex);
    if (userInitFunc) userInitFunc(index, card->gameObject());
    SetShown(*card, true);
}

engine::CanvasGroup* ScrollPool::GetCard() {
    while (!pool.empty()) {
        engine::Ref<engine::CanvasGroup> card = pool.front();
        pool.pop_front();
        // A card a script destroyed is skipped, not handed out.
        if (card) return card.Get();
    }
    if (!prefab || !scrollList) return nullptr;
    // The copy starts out hidden like the template, until InitCard has placed and filled it.
    engine::GameObject* copy = engine::GameObject::Instantiate(*prefab, scrollList->transform());
    if (!copy->activeSelf()) copy->SetActive(true);
    auto* group = copy->GetComponent<engine::CanvasGroup>();
    return group ? group : copy->AddComponent<engine::CanvasGroup>();
}

void ScrollPool::ReleaseCard(int32_t index) {
    auto it = curCards.find(index);
    if (it == curCards.end()) return;
    // For a card destroyed meanwhile only the entry is dropped; nothing goes to the pool.
    if (engine::CanvasGroup* card = it->second.Get()) {
        SetShown(*card, false);
        card->gameObject()->SetName("objCached");
        pool.push_back(it->second);
    }
    curCards.erase(it);
}

void ScrollPool::OnScrollHandler(engine::Vector2 /*position*/) {
    // The whole list already has cards, so scrolling changes nothing.
    if (poolSize >= dataNum) return;
    int32_t target = WindowStart();
    // From start 3 to 1 with 5 cards: 7 is released and 2 set up, then 6 is released and 1 set up.
    // Releasing first lets the freed card be reused instead of copying the template.
    while (target < curStartIndex) {
        ReleaseCard(curStartIndex + poolSize - 1);
        --curStartIndex;
        InitCard(curStartIndex);
    }
    while (target > curStartIndex) {
        ReleaseCard(curStartIndex);
        ++curStartIndex;
        InitCard(curStartIndex + poolSize - 1);
    }
}

void ScrollPool::RemoveScrollHandler() {
    // The scroll rect may already be gone, and its listeners with it.
    if (auto* scroll = handlerOwner_.Get()) scroll->onValueChanged().RemoveListener(handler_);
    handlerOwner_ = {};
    handler_ = 0;
}

}  // namespace host
