// The recycling list and its three layouts, driven through a scroll view on the fixed clock.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiComponentCopiers.h"
#include "host/ui/GridScrollPool.h"
#include "host/ui/HorizontalScrollPool.h"
#include "host/ui/VerticalScrollPool.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using host::GridScrollPool;
using host::HorizontalScrollPool;
using host::ScrollPool;
using host::VerticalScrollPool;

// Hangs the rectangle from its parent's top-left corner. Items further down therefore have a
// negative y, while scrolling down moves the content to a positive y.
RectTransform* MakeRect(const char* name, RectTransform* parent, Vector2 size) {
    auto* rect = GameObject::Create(name)->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent, false);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

// A view of `view` units over a content hung from its top-left corner, with a card template of
// `card` units inside the content and the list component of type T on the view.
template <class T>
struct ListFixture {
    engine::Engine& engine;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    RectTransform* card = nullptr;
    // Stays null when the fixture is built without a scroll view.
    engine::ScrollRect* scroll = nullptr;
    T* list = nullptr;
    std::vector<int> filled;  // the indices the fill callback was called with, in order

    ListFixture(engine::Engine& e, Vector2 viewSize, Vector2 cardSize, bool withScrollView = true)
        : engine(e) {
        view = MakeRect("View", nullptr, viewSize);
        content = MakeRect("Content", view, viewSize);
        card = MakeRect("Card", content, cardSize);
        if (withScrollView) {
            scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
            scroll->SetContent(content);
            // Unrestricted movement without inertia leaves the content exactly where ScrollTo puts
            // it, even at -50 or past the end. Elastic or clamped movement would pull it back and
            // change the expected indices.
            scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
            scroll->SetInertia(false);
        }
        list = view->gameObject()->template AddComponent<T>();
        // The list's references are to objects, not components, so it has to look up the
        // ScrollRect on the view itself.
        list->scrollRect = view->gameObject();
        list->scrollList = content->gameObject();
        list->prefab = card->gameObject();
    }

    // The callback holds a pointer to this fixture, so the fixture must stay in place for as long
    // as the list may fill cards.
    ScrollPool::InitFunc Recorder() {
        return [this](int32_t index, GameObject*) { filled.push_back(index); };
    }
    // The first set-up waits for the end of a frame, so one is run here before anything is
    // checked. A target of 0 asks for no jump.
    void Init(int items, int target = 0) {
        list->InitPool(items, Recorder(), target);
        engine.RunFrame();
    }
    // Moves the content as a drag would and lets the scroll view report it.
    void ScrollTo(Vector2 position) {
        content->SetAnchoredPosition(position);
        engine.RunFrame();
    }
    // The content's children that are cards: everything but the template.
    std::vector<GameObject*> Cards() const {
        // The template is left out even when keepPrefab is false and it serves as a card itself,
        // so in that case the result is one short.
        std::vector<GameObject*> out;
        for (int i = 0; i < content->childCount(); ++i) {
            GameObject* child = content->GetChild(i)->gameObject();
            if (child != card->gameObject()) out.push_back(child);
        }
        return out;
    }
    // The cards in order of their item index, which can differ from their order among the
    // content's children once some have been recycled.
    std::vector<GameObject*> ShownCards() const {
        std::vector<GameObject*> out;
        for (int32_t index : list->GetCurView())
            out.push_back(list->ShownCard(index));
        return out;
    }
};

using Vertical = ListFixture<VerticalScrollPool>;

class ScrollLayout : public ::testing::Test {
  protected:
    // Cards are clones of the template, and the copiers registered here are what carry the UI
    // components over to a clone.
    ScrollLayout() { engine::RegisterUiCoreCopiers(); }

    engine::Engine engine;
};
class ScrollList : public ScrollLayout {};

// Both ends are included, and the result is empty when `to` is below `from`.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

TEST_F(ScrollLayout, WindowSizeFollowsTheViewThePitchAndTheRemainder) {
    struct Case {
        const char* what;
        int axis;  // 0 vertical, 1 horizontal, 2 grid by rows, 3 grid by columns
        Vector2 view;
        Vector2 card;
        float spacing;
        int window;
    };
    // The expected windows equal the whole pitches that fit, plus one, plus another when the
    // remainder exceeds the gap. With a pitch of 110, a view of 500 holds 4 and leaves 60, giving
    // 6; 440 leaves nothing, giving 5; 340 holds 3 and leaves 10, just the gap, giving 4. A grid
    // multiplies this by its cards per line.
    const Case cases[] = {
        {"a part of a sixth card shows", 0, {300, 500}, {300, 100}, 10, 6},
        {"the view ends on a gap", 0, {300, 440}, {300, 100}, 10, 5},
        {"the remainder is only the gap", 0, {300, 340}, {300, 100}, 10, 4},
        {"horizontal, part of a card", 1, {500, 100}, {100, 100}, 10, 6},
        {"horizontal, exact fit", 1, {440, 100}, {100, 100}, 10, 5},
        {"grid rows of 4, 5 rows", 2, {500, 440}, {100, 100}, 20, 4 * 5},
        {"grid columns of 3, 5 columns", 3, {500, 340}, {100, 100}, 20, 3 * 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int window = 0;
        if (c.axis == 0) {
            Vertical f(engine, c.view, c.card);
            f.list->spacing = c.spacing;
            f.Init(100);
            window = f.list->windowSize();
        } else if (c.axis == 1) {
            ListFixture<HorizontalScrollPool> f(engine, c.view, c.card);
            f.list->spacing = c.spacing;
            f.Init(100);
            window = f.list->windowSize();
        } else {
            ListFixture<GridScrollPool> f(engine, c.view, c.card);
            f.list->spacing = {c.spacing, c.spacing};
            f.list->startAxis =
                c.axis == 2 ? GridScrollPool::Axis::Horizontal : GridScrollPool::Axis::Vertical;
            f.Init(100);
            window = f.list->windowSize();
            // With 100 items the window is never limited by the item count, so there is one card
            // for every slot.
            EXPECT_EQ(static_cast<int>(f.Cards().size()), window);
        }
        EXPECT_EQ(window, c.window);
    }
}

TEST_F(ScrollLayout, StartIndexIsTheFirstPartlyVisibleItem) {
    struct Case {
        float scrolled;
        int vertical;    // top padding 20, cy 100, spacing 10
        int horizontal;  // left padding 20, cx 100, spacing 10
        int grid;        // rows of 4, top padding 20, cy 100, sy 10
    };
    // With padding 20 the first card spans 20 to 120. At 119 its last unit still shows; at 120
    // only the gap does, so the list already starts at item 2, whose card ends at 230. The grid
    // moves by whole rows of four, so its starts are 1, 5 and 9. A negative scroll stays at 1.
    const Case cases[] = {
        {-50, 1, 1, 1}, {0, 1, 1, 1},   {119, 1, 1, 1},
        {120, 2, 2, 5}, {229, 2, 2, 5}, {230, 3, 3, 9},
    };
    Vertical v(engine, {300, 300}, {300, 100});
    v.list->SetPadding(0, 0, 20, 0);
    v.list->spacing = 10;
    v.Init(100);
    ListFixture<HorizontalScrollPool> h(engine, {300, 300}, {100, 300});
    h.list->SetPadding(20, 0, 0, 0);
    h.list->spacing = 10;
    h.Init(100);
    ListFixture<GridScrollPool> g(engine, {460, 300}, {100, 100});
    g.list->SetPadding(0, 0, 20, 0);
    g.list->spacing = {20, 10};
    g.Init(100);
    ASSERT_EQ(g.list->columnCount(), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrolled);
        // GetStartIndex works from the content's current position, so no frame is needed between
        // moving and asking. The horizontal content moves to negative x for the same distance.
        v.content->SetAnchoredPosition({0, c.scrolled});
        EXPECT_EQ(v.list->GetStartIndex(), c.vertical);
        h.content->SetAnchoredPosition({-c.scrolled, 0});
        EXPECT_EQ(h.list->GetStartIndex(), c.horizontal);
        g.content->SetAnchoredPosition({0, c.scrolled});
        EXPECT_EQ(g.list->GetStartIndex(), c.grid);
    }
}

TEST_F(ScrollLayout, GridPlacesAndNamesItsCardsByRowAndColumn) {
    // Four cards need 4 * 100 + 3 * 20 = 460 of the 500 units and a fifth would need 580, so there
    // are 4 columns, and 30 items take 8 rows.
    ListFixture<GridScrollPool> f(engine, {500, 300}, {100, 100});
    f.list->spacing = {20, 10};
    f.Init(30);
    ASSERT_EQ(f.list->columnCount(), 4);
    EXPECT_EQ(f.list->rowCount(), 8);
    EXPECT_FLOAT_EQ(f.content->rect().height, 100 * 8 + 10 * 7);
    GameObject* sixth = f.list->ShownCard(6);
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(sixth->name(), "obj[2][2]");
    // Item 6 is the second card of the second row: one pitch of 120 across and one of 110 down.
    EXPECT_EQ(sixth->GetComponent<RectTransform>()->anchoredPosition(), Vector2(120, -110));

    ListFixture<GridScrollPool> byColumns(engine, {500, 300}, {100, 100});
    byColumns.list->spacing = {20, 10};
    // Filling by columns, the height sets the line length: two cards take 210 of the 300 units and
    // a third would need 320. Thirty items in columns of 2 make 15 columns.
    byColumns.list->startAxis = GridScrollPool::Axis::Vertical;
    byColumns.Init(30);
    ASSERT_EQ(byColumns.list->rowCount(), 2);
    EXPECT_EQ(byColumns.list->columnCount(), 15);
    EXPECT_FLOAT_EQ(byColumns.content->rect().width, 100 * 15 + 20 * 14);
    GameObject* fifth = byColumns.list->ShownCard(5);
    ASSERT_NE(fifth, nullptr);
    // Item 5 opens the third column, so the name gives the column first and then the row, and x is
    // two pitches of 120.
    EXPECT_EQ(fifth->name(), "obj[3][1]");
    EXPECT_EQ(fifth->GetComponent<RectTransform>()->anchoredPosition(), Vector2(240, 0));
    // The third column spans 240 to 340, so at 250 it is cut but visible. Its first item is 2 * 2
    // + 1 = 5.
    byColumns.ScrollTo({-250, 0});
    EXPECT_EQ(byColumns.list->currentStartIndex(), 5) << "the third column is partly visible";
}

TEST_F(ScrollLayout, AGridOnAnotherAxisIsInert) {
    ListFixture<GridScrollPool> f(engine, {500, 300}, {100, 100});
    // A value that is neither axis must leave the list idle, even with items and a jump to 12
    // requested: no window, no cards, no resizing, and a zero target position.
    f.list->startAxis = static_cast<GridScrollPool::Axis>(7);
    f.content->SetSizeDelta({500, 300});
    f.Init(30, 12);
    EXPECT_EQ(f.list->windowSize(), 0);
    EXPECT_TRUE(f.Cards().empty());
    EXPECT_TRUE(f.filled.empty());
    EXPECT_EQ(f.content->sizeDelta(), Vector2(500, 300)) << "the content keeps its size";
    EXPECT_EQ(f.list->GetTargetPos(12), Vector2());
    f.ScrollTo({0, 200});
    EXPECT_TRUE(f.Cards().empty());
}

TEST_F(ScrollLayout, JumpsClampToTheContentAndLeaveTheFirstItemAtTheStart) {
    Vertical v(engine, {300, 500}, {300, 100});
    v.list->spacing = 10;
    v.list->SetPadding(0, 0, 20, 0);
    v.list->locationOffset = 35;
    v.Init(100);
    // The content is the padding, one card and 99 further pitches long; less the view's 500 that
    // leaves 10510 as the furthest scroll. Item 100 would ask for 35 + 99 * 110 + 20 = 10945 and
    // is held to this end.
    const float end = 20 + 100 + 110 * 99 - 500;
    EXPECT_EQ(v.list->GetTargetPos(1).y, 0) << "item 1 ignores locationOffset";
    // The target is locationOffset, two pitches of 110 and the top padding: 35 + 220 + 20 = 275.
    EXPECT_FLOAT_EQ(v.list->GetTargetPos(3).y, 35 + 220 + 20);
    EXPECT_FLOAT_EQ(v.list->GetTargetPos(100).y, end);
    v.list->SetListAtIndex(3);
    EXPECT_FLOAT_EQ(v.content->anchoredPosition().y, 275);
    v.list->SetListAtIndex(0);
    EXPECT_FLOAT_EQ(v.content->anchoredPosition().y, 275) << "0 leaves the position alone";
    v.list->SetListAtIndex(1);
    EXPECT_FLOAT_EQ(v.content->anchoredPosition().y, 0);

    ListFixture<HorizontalScrollPool> h(engine, {500, 100}, {100, 100});
    h.list->spacing = 10;
    h.Init(100, 4);
    // Item 4 lies three pitches of 110 in, and horizontal content moves left, hence the minus
    // sign.
    EXPECT_FLOAT_EQ(h.content->anchoredPosition().x, -330);
    EXPECT_EQ(h.list->currentStartIndex(), 4);

    Vertical shortList(engine, {300, 500}, {300, 100});
    shortList.list->locationOffset = 35;
    // Three cards take 300 of the view's 500 units, so there is nothing to scroll and neither the
    // jump nor the offset may move the content.
    shortList.Init(3, 3);
    EXPECT_EQ(shortList.content->anchoredPosition(), Vector2()) << "shorter than its view";
    shortList.list->SetListAtIndex(2);
    EXPECT_EQ(shortList.content->anchoredPosition(), Vector2());
}

TEST_F(ScrollList, ScrollingAHundredItemsKeepsEightCardsAndEndsAtTheLastWindow) {
    // Seven cards fill the view exactly, and the window adds one for the moment when a card is cut
    // at both ends, which makes 8.
    Vertical f(engine, {300, 700}, {300, 100});
    f.Init(100);
    ASSERT_EQ(f.list->windowSize(), 8);
    EXPECT_EQ(f.list->GetCurView(), Range(1, 8));
    EXPECT_EQ(f.filled, Range(1, 8));
    EXPECT_FLOAT_EQ(f.content->rect().height, 10000);
    std::vector<GameObject*> first = f.Cards();
    std::set<GameObject*> made(first.begin(), first.end());
    // The positions go back and forth, by less and by far more than a window, and the last one
    // lies beyond the normal end at 9300. The set collects every card ever seen, so a card made
    // along the way would raise its size above 8.
    for (float y : {150.0f, 4321.0f, 90.0f, 8000.0f, 9300.0f, 9900.0f}) {
        SCOPED_TRACE(y);
        f.ScrollTo({0, y});
        std::vector<GameObject*> cards = f.Cards();
        EXPECT_EQ(cards.size(), 8u);
        made.insert(cards.begin(), cards.end());
    }
    EXPECT_EQ(made.size(), 8u) << "no card is made after the first window";
    // By position alone the start would be item 100, but the last full window of 8 begins at 100 -
    // 8 + 1 = 93.
    EXPECT_EQ(f.list->currentStartIndex(), 93);
    EXPECT_EQ(f.list->GetCurView(), Range(93, 100));
    GameObject* last = f.list->ShownCard(100);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name(), "obj[100]");
    EXPECT_EQ(last->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, -9900));
    EXPECT_FLOAT_EQ(last->GetComponent<engine::CanvasGroup>()->alpha(), 1);
    // Idle cards are hidden with alpha 0 and blocked raycasts, so a card in use must have both
    // restored.
    for (GameObject* card : f.ShownCards())
        EXPECT_TRUE(card->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
}

TEST_F(ScrollList, AFlingOfTwentyItemsRecyclesTwentyCardsInOneFrame) {
    Vertical f(engine, {300, 700}, {300, 100});
    f.Init(100);
    f.filled.clear();
    // At 2000 the start moves from 1 to 21, and the list walks there one item at a time. Every
    // step fills the item seven past the new start, so items 9 to 28 are each filled once,
    // including 9 to 20, which have left the window again by the end of the frame.
    f.ScrollTo({0, 2000});
    EXPECT_EQ(f.filled, Range(9, 28)) << "each step fills the item entering at the end";
    EXPECT_EQ(f.list->currentStartIndex(), 21);
    EXPECT_EQ(f.Cards().size(), 8u);
    f.filled.clear();
    f.ScrollTo({0, 0});
    std::vector<int> back;
    for (int i = 20; i >= 1; --i)
        back.push_back(i);
    EXPECT_EQ(f.filled, back) << "back up, each step fills the item entering at the start";
    EXPECT_EQ(f.list->GetCurView(), Range(1, 8));
}

TEST_F(ScrollList, FewerItemsThanTheWindowGetOneCardEachAndNeverScroll) {
    Vertical f(engine, {300, 700}, {300, 100});
    // The window would be 8, but cards are made only for items that exist. As all five are already
    // shown, moving the content changes nothing.
    f.Init(5);
    EXPECT_EQ(f.Cards().size(), 5u);
    EXPECT_EQ(f.list->GetCurView(), Range(1, 5));
    EXPECT_EQ(f.filled, Range(1, 5));
    f.filled.clear();
    f.ScrollTo({0, 300});
    EXPECT_TRUE(f.filled.empty());
    EXPECT_EQ(f.Cards().size(), 5u);
    EXPECT_EQ(f.list->GetCurView(), Range(1, 5));
}

TEST_F(ScrollList, InitPoolAgainRefillsTheSameCardsAndZeroItemsIdlesThemAll) {
    Vertical f(engine, {300, 700}, {300, 100});
    f.Init(100);
    f.ScrollTo({0, 1000});
    std::vector<GameObject*> before = f.ShownCards();
    std::set<GameObject*> beforeSet(before.begin(), before.end());
    std::vector<int> second;
    // This call fills at once, with no frame in between, because the list is already set up. At
    // 1000 the start is item 11, so the new callback gets 11 to 18.
    f.list->InitPool(
        100, [&](int32_t index, GameObject*) { second.push_back(index); }, 0);
    EXPECT_EQ(second, Range(11, 18)) << "the position is kept when no jump is asked";
    std::vector<GameObject*> after = f.ShownCards();
    EXPECT_EQ(std::set<GameObject*>(after.begin(), after.end()), beforeSet);
    EXPECT_EQ(f.Cards().size(), 8u);

    f.filled.clear();
    // With no items, every card goes to the idle pool instead of being destroyed. Idle cards stay
    // active and are only made invisible and untouchable through their CanvasGroup, which is what
    // the loop checks.
    f.Init(0);
    EXPECT_TRUE(f.filled.empty());
    EXPECT_TRUE(f.list->GetCurView().empty());
    EXPECT_FLOAT_EQ(f.content->rect().height, 0);
    EXPECT_EQ(f.list->idleCardCount(), 8u);
    for (GameObject* card : f.Cards()) {
        EXPECT_EQ(card->name(), "objCached");
        EXPECT_TRUE(card->activeSelf());
        EXPECT_FLOAT_EQ(card->GetComponent<engine::CanvasGroup>()->alpha(), 0);
        EXPECT_FALSE(card->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
    }
}

TEST_F(ScrollList, AnInactiveListBuildsWhenActivated) {
    Vertical f(engine, {300, 700}, {300, 100});
    f.view->gameObject()->SetActive(false);
    // On an inactive list InitPool only stores the request; activation starts the set-up, which
    // then finishes at the end of the next frame.
    f.list->InitPool(20, f.Recorder(), 0);
    f.engine.RunFrame();
    EXPECT_TRUE(f.Cards().empty());
    f.view->gameObject()->SetActive(true);
    EXPECT_TRUE(f.filled.empty()) << "the set-up waits for the end of the frame";
    f.engine.RunFrame();
    EXPECT_EQ(f.filled, Range(1, 8));

    Vertical cut(engine, {300, 700}, {300, 100});
    cut.list->InitPool(20, cut.Recorder(), 0);
    // Here the set-up is already pending when the view is switched off. It must not be lost: the
    // request is kept and the next activation starts it anew.
    cut.view->gameObject()->SetActive(false);
    cut.engine.RunFrame();
    EXPECT_TRUE(cut.filled.empty()) << "deactivation stops the set-up";
    cut.view->gameObject()->SetActive(true);
    cut.engine.RunFrame();
    EXPECT_EQ(cut.filled, Range(1, 8)) << "and the next activation runs it again";
}

TEST_F(ScrollList, ReloadingWithoutKeepingTheTemplatePoolsItOnce) {
    Vertical f(engine, {300, 700}, {300, 100});
    // The template becomes the card of item 1 instead of staying aside, so a window of 8 needs
    // only seven clones.
    f.list->keepPrefab = false;
    int finished = 0;
    f.list->OnInitFinish([&] { ++finished; });
    f.Init(100);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(f.Cards().size(), 7u) << "the template is the first card";
    EXPECT_EQ(f.list->ShownCard(1), f.card->gameObject());

    // After a reload the template is both an existing card and the prefab. If it entered the pool
    // in both roles, the idle count would be 9 for 8 distinct objects, and one object could be
    // handed out for two items.
    f.list->ReloadConfig();
    f.Init(100);
    EXPECT_EQ(finished, 2);
    f.Init(0);
    std::set<GameObject*> distinct;
    for (int i = 0; i < f.content->childCount(); ++i)
        distinct.insert(f.content->GetChild(i)->gameObject());
    EXPECT_EQ(distinct.size(), 8u);
    EXPECT_EQ(f.list->idleCardCount(), 8u) << "every card, the template once";
}

TEST_F(ScrollList, TheScrollHandlerIsRegisteredOnce) {
    Vertical f(engine, {300, 700}, {300, 100});
    // Repeated set-ups, with and without a reload between them, must leave a single listener on
    // the scroll view.
    f.Init(100);
    f.list->ReloadConfig();
    f.Init(100);
    f.Init(100);
    EXPECT_EQ(f.scroll->onValueChanged().listenerCount(), 1);
    f.filled.clear();
    // One card's height of 100 moves the start to item 2, so the only item to enter is 2 + 7 = 9.
    f.ScrollTo({0, 100});
    EXPECT_EQ(f.filled, std::vector<int>{9});
    f.list->ReloadConfig();
    EXPECT_EQ(f.scroll->onValueChanged().listenerCount(), 0);
    f.filled.clear();
    f.ScrollTo({0, 200});
    EXPECT_TRUE(f.filled.empty()) << "ReloadConfig takes the handler off";
}

TEST_F(ScrollList, WithoutAScrollViewTheFirstWindowShowsButNeverRecycles) {
    engine::LogCapture log;
    // The log capture above is created first so that it catches the error raised while the list
    // sets up. The window is still 8, since it comes from the view's size and not from the
    // ScrollRect.
    Vertical f(engine, {300, 700}, {300, 100}, false);
    f.Init(100);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Can not find componenet <ScrollRect> in gameObject 'scrollRect'"));
    EXPECT_EQ(f.filled, Range(1, 8));
    f.filled.clear();
    // With no ScrollRect to report the movement, the list never hears that its content moved.
    f.ScrollTo({0, 500});
    EXPECT_TRUE(f.filled.empty());
}

TEST_F(ScrollList, MissingReferencesLeaveTheListEmpty) {
    Vertical f(engine, {300, 700}, {300, 100});
    // Without a template there is nothing to clone. The second frame shows that no delayed set-up
    // makes cards later either.
    f.list->prefab = {};
    f.Init(100);
    f.engine.RunFrame();
    EXPECT_TRUE(f.filled.empty());
    EXPECT_TRUE(f.Cards().empty());
}

}  // namespace
