#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace host {

// A long list of items shown through a window of reused cards inside a scroll view. Items are
// numbered from 1; an index of 0 leaves the scroll position alone. How the cards are laid out
// comes from the subclasses through the six virtual operations below.
//
// A card is a copy of `prefab` whose root carries a CanvasGroup: shown cards have alpha 1 and
// block pointer hits; idle ones have alpha 0, let hits through, are named "objCached" and stay
// active under the content, never destroyed.
class ScrollPool : public engine::Behaviour {
  public:
    struct Padding {
        int32_t left = 0;
        int32_t right = 0;
        int32_t top = 0;
        int32_t bottom = 0;
    };
    using InitFunc = std::function<void(int32_t, engine::GameObject*)>;

    ~ScrollPool() override;

    void InitPool(int32_t objNum, InitFunc initFunc) { InitPool(objNum, std::move(initFunc), 0); }
    // Releases every shown card, stores the data and (re)builds the window, jumping to
    // `targetIndex` unless it is 0. Before the set-up has run it only stores the data.
    void InitPool(int32_t objNum, InitFunc initFunc, int32_t targetIndex);
    // Runs at the end of every initialisation.
    void OnInitFinish(std::function<void()> callback) { userInitFinishCb = std::move(callback); }
    // Makes the next activation or InitPool check the references and set up again.
    void ReloadConfig();
    void SetListAtIndex(int32_t index);
    // The item indices of the current window.
    std::vector<int32_t> GetCurView() const;
    void SetPadding(int32_t left, int32_t right, int32_t top, int32_t bottom);
    // Fills every card of the window again, so the fill callback re-reads the data.
    void _RefreshList();

    virtual void SetListPivot() {}
    // The content's anchored position that brings `index` into view.
    virtual engine::Vector2 GetTargetPos(int32_t index);
    // Sizes the content for `num` items.
    virtual void InitListSize(int32_t num);
    // The first item that the current scroll position shows.
    virtual int32_t GetStartIndex();
    virtual void InitCardPosAndName(int32_t index, engine::GameObject* card);
    // The number of cards the window needs.
    virtual int32_t GetMaxPoolSize();

    void OnEnable() override;
    void OnDestroy() override;

    // What the list holds now, for its owner's checks.
    int32_t currentStartIndex() const { return curStartIndex; }
    int32_t windowSize() const { return poolSize; }
    size_t idleCardCount() const { return pool.size(); }
    // The card shown for `index`; none when the item has no card.
    engine::GameObject* ShownCard(int32_t index) const;

    engine::Ref<engine::GameObject> scrollRect;
    engine::Ref<engine::GameObject> scrollList;
    engine::Ref<engine::GameObject> prefab;
    bool keepPrefab = true;
    Padding padding;
    float locationOffset = 0.0f;
    engine::Vector2 cardSize;

  protected:
    engine::RectTransform* ViewRect() const;
    engine::RectTransform* ContentRect() const;
    // The content's anchored position that scrolls `slot` (1-based, along the scroll axis) into
    // view: 0 for the first item or a content no longer than the view.
    float JumpOffset(int32_t index, int32_t slot, float pitch, float lead, float content,
                     float view) const;
    // Cards along one axis of the view: one more when a part of a further card shows.
    // Moves a card to an anchored position; a card without a rectangle stays where it is.
    static void PlaceCard(engine::GameObject* card, engine::Vector2 at);
    static int32_t SlotsInView(float view, float pitch, float gap);
    // The 0-based slot of the first card still partly visible after scrolling by `scrolled`.
    static int32_t FirstVisibleSlot(float scrolled, float lead, float size, float pitch);

  private:
    engine::Task InitBase();
    void StartSetUp();
    void PrepareTemplate();
    void DoInit();
    int32_t WindowStart();
    void InitCard(int32_t index);
    engine::CanvasGroup* GetCard();
    void ReleaseCard(int32_t index);
    void OnScrollHandler(engine::Vector2 position);
    void RemoveScrollHandler();

    std::deque<engine::Ref<engine::CanvasGroup>> pool;
    std::map<int32_t, engine::Ref<engine::CanvasGroup>> curCards;
    int32_t curStartIndex = 1;
    int32_t userTargetIndex = 0;
    int32_t dataNum = 0;
    int32_t poolSize = 0;
    bool readyBase = false;
    bool readyStart = false;
    bool readyData = false;
    InitFunc userInitFunc;
    std::function<void()> userInitFinishCb;

    engine::TaskHandle setUp_;
    engine::Ref<engine::ScrollRect> handlerOwner_;
    uint64_t handler_ = 0;
};

}  // namespace host
