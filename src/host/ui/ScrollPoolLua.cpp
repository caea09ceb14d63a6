/*
 * Describes the scroll lists to Lua, with the methods, fields and help texts a script sees. Each
 * Register function adds one type to the given state: the component classes start from
 * ComponentClass with their C++ base, the padding is a value class and the grid axis an enum.
 * LayoutOperations is the shared step that adds the six virtual layout operations to a class
 * builder and hands the builder back for the class's own fields.
 */
#include "host/ui/ScrollPoolLua.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineValueLua.h"
#include "host/ui/GridScrollPool.h"
#include "host/ui/HorizontalScrollPool.h"
#include "host/ui/VerticalScrollPool.h"
#include "lua/Callback.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"

namespace host {

namespace {

// The six layout operations, which every list class lists as its own.
template <class T, class Builder>
Builder& LayoutOperations(Builder& b) {
    // The member pointers are taken through T, so an override has to be accessible here to
    // compile. As the operations are virtual, calling such a pointer still runs the version of the
    // object's actual class, even when the object is reached as a ScrollPool.
    return b.Method("SetListPivot", &T::SetListPivot, "Sets the content's pivot for the layout.")
        .Method("GetMaxPoolSize", &T::GetMaxPoolSize, "The number of cards the window needs.")
        .Method("InitListSize", &T::InitListSize,
                {"Sizes the content for a number of items.", {"num"}})
        .Method("GetStartIndex", &T::GetStartIndex,
                "The first item the current scroll position shows.")
        .Method("InitCardPosAndName", &T::InitCardPosAndName,
                {"Places and names the card of an item.", {"index", "card"}})
        .Method("GetTargetPos", &T::GetTargetPos,
                {"The content position that brings an item into view.", {"index"}});
}

}  // namespace

void RegisterScrollPoolPadding(lua::State& s) {
    using P = ScrollPool::Padding;
    // The margins are whole numbers, and the empty constructor relies on the member initialisers
    // of Padding for its zeros.
    lua::ValueClass<P>(s, "ScrollPool.Padding", "Margins inside a scroll list's content.")
        .Constructor<>("All zero.")
        .Field("left", &P::left, "Left margin.")
        .Field("right", &P::right, "Right margin.")
        .Field("top", &P::top, "Top margin.")
        .Field("bottom", &P::bottom, "Bottom margin.");
}

void RegisterScrollPool(lua::State& s) {
    // The builder needs a name because LayoutOperations takes it by non-const reference, to which
    // a temporary can't bind.
    auto b = ComponentClass<ScrollPool, engine::Behaviour>(
        s, "ScrollPool", "A long list shown through a window of reused cards in a scroll view.");
    b.Method("OnInitFinish", &ScrollPool::OnInitFinish,
             {"Called at the end of every initialisation.", {"callback"}})
        .Method("InitPool",
                [](ScrollPool& p, int32_t objNum, ScrollPool::InitFunc initFunc) {
                    // InitPool is overloaded, so a lambda with fixed parameters picks each form.
                    // This one ends up with a target of 0: InitPool(50, fill) runs as InitPool(50,
                    // fill, 0) and the scroll position stays.
                    p.InitPool(objNum, std::move(initFunc));
                },
                {"Shows objNum items, filling each card with initFunc(index, card).",
                 {"objNum", "initFunc"}})
        .Method("InitPool",
                [](ScrollPool& p, int32_t objNum, ScrollPool::InitFunc initFunc, int32_t target) {
                    // Items count from 1, so with objNum 50 the target 50 is the last item.
                    p.InitPool(objNum, std::move(initFunc), target);
                },
                {"Shows objNum items and jumps to targetIndex (0: stays).",
                 {"objNum", "initFunc", "targetIndex"}})
        .Method("ReloadConfig", &ScrollPool::ReloadConfig,
                "Sets up again at the next activation or InitPool.")
        .Method("SetListAtIndex", &ScrollPool::SetListAtIndex,
                {"Scrolls an item into view; 0 leaves the position alone.", {"index"}})
        .Method("GetCurView", &ScrollPool::GetCurView, "The item indices of the window.")
        .Method("SetPadding", &ScrollPool::SetPadding,
                {"Sets the margins.", {"left", "right", "top", "bottom"}})
        .Method("_RefreshList", &ScrollPool::_RefreshList, "Fills every card of the window again.");
    // LayoutOperations returns the same builder, so the fields below belong to the class begun
    // above.
    LayoutOperations<ScrollPool>(b)
        .Field("scrollRect", &ScrollPool::scrollRect, "The object carrying the scroll view.")
        .Field("scrollList", &ScrollPool::scrollList, "The scroll view's content.")
        .Field("prefab", &ScrollPool::prefab, "The card template.")
        .Field("keepPrefab", &ScrollPool::keepPrefab,
               "When false the template itself is the first card.")
        .Field("padding", &ScrollPool::padding, "Margins inside the content.")
        .Field("locationOffset", &ScrollPool::locationOffset,
               "Added to the scroll offset when jumping to an item.")
        .Field("cardSize", &ScrollPool::cardSize, "Card width and height, from the template.");
}

void RegisterVerticalScrollPool(lua::State& s) {
    auto b = ComponentClass<VerticalScrollPool, ScrollPool>(s, "VerticalScrollPool",
                                                            "A scroll list of one column.");
    LayoutOperations<VerticalScrollPool>(b).Field("spacing", &VerticalScrollPool::spacing,
                                                  "The gap between cards.");
}

void RegisterHorizontalScrollPool(lua::State& s) {
    auto b = ComponentClass<HorizontalScrollPool, ScrollPool>(s, "HorizontalScrollPool",
                                                              "A scroll list of one row.");
    // Unlike the other lists registered here, this class also offers RefreshList, next to the
    // _RefreshList bound on its base.
    LayoutOperations<HorizontalScrollPool>(b)
        .Method("RefreshList", &HorizontalScrollPool::RefreshList,
                "Fills every card of the window again.")
        .Field("spacing", &HorizontalScrollPool::spacing, "The gap between cards.");
}

void RegisterGridScrollPoolAxis(lua::State& s) {
    using A = GridScrollPool::Axis;
    // Scripts pick an axis by name, whereas a component document gives its number.
    lua::Enum<A>(s, "GridScrollPool.Axis", "How a grid fills and scrolls.")
        .Value("Horizontal", A::Horizontal)
        .Value("Vertical", A::Vertical);
}

void RegisterGridScrollPool(lua::State& s) {
    auto b = ComponentClass<GridScrollPool, ScrollPool>(s, "GridScrollPool",
                                                        "A scroll list of rows or columns.");
    // A grid's spacing is a vector, unlike the single number of the one-line lists, so the same
    // field name takes a different kind of value here.
    LayoutOperations<GridScrollPool>(b)
        .Field("spacing", &GridScrollPool::spacing, "The gaps between columns and rows.")
        .Field("startAxis", &GridScrollPool::startAxis,
               "Horizontal fills rows and scrolls up and down; Vertical the other way.");
}

}  // namespace host
