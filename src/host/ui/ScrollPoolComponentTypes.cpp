/*
 * Makes the four scroll lists buildable from JSON documents and copyable between objects. A maker
 * reads and converts the plain fields first, then MakeList queues the object references, adds the
 * component and applies the shared values; MakeLine and MakeGrid set their own fields last.
 * Copying takes a separate path: RegisterCopier installs one function per type that carries the
 * settings over through CopyList and then adds the fields of the derived type.
 * RegisterScrollPoolComponentTypes ties both paths to their types and names.
 */
#include "host/ui/ScrollPoolComponentTypes.h"

#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/asset/NodeReferences.h"
#include "engine/core/ComponentCopier.h"
#include "engine/core/GameObject.h"
#include "host/ui/GridScrollPool.h"
#include "host/ui/HorizontalScrollPool.h"
#include "host/ui/VerticalScrollPool.h"

namespace host {

namespace {

using json = nlohmann::json;
using engine::GameObject;

// The fields every list reads, checked before anything is added.
struct ListFields {
    // Optional, so that a field the document leaves out can keep the component's own default, such
    // as keepPrefab being true.
    std::optional<bool> keepPrefab;
    std::optional<ScrollPool::Padding> padding;
    std::optional<float> locationOffset;

    explicit ListFields(const json& fields)
        : keepPrefab(engine::OptionalField<bool>(fields, "keepPrefab")),
          padding(engine::OptionalField(fields, "padding", &PaddingValue)),
          locationOffset(engine::OptionalField(fields, "locationOffset", engine::NumberValue)) {}

    static ScrollPool::Padding PaddingValue(const json& value, std::string_view where) {
        if (!value.is_object()) throw engine::FieldError(where, "is not an object");
        auto side = [&](const char* key) {
            return static_cast<int32_t>(engine::DocumentField<int64_t>(value, key, 0));
        };
        // The order must follow the declaration of Padding: left, right, top, bottom. A side left
        // out counts as 0, so an object with only a top of 8 gives {0, 0, 8, 0}.
        return {side("left"), side("right"), side("top"), side("bottom")};
    }

    void ApplyTo(ScrollPool& list) const {
        engine::SetIf(list.keepPrefab, keepPrefab);
        engine::SetIf(list.padding, padding);
        engine::SetIf(list.locationOffset, locationOffset);
    }
};

// Adds T with the shared fields and queues its three object references.
template <class T>
T* MakeList(GameObject& object, const json& fields, engine::NodeReferences& nodes) {
    ListFields shared(fields);
    // The callbacks are queued before the component exists, so they share a holder that is filled
    // after AddComponent. One that finds the holder empty does nothing.
    auto list = std::make_shared<engine::Ref<T>>();
    nodes.Object(fields, "scrollRect", [list](GameObject* o) {
        if (*list) (*list)->scrollRect = o;
    });
    nodes.Object(fields, "scrollList", [list](GameObject* o) {
        if (*list) (*list)->scrollList = o;
    });
    nodes.Object(fields, "prefab", [list](GameObject* o) {
        if (*list) (*list)->prefab = o;
    });
    *list = object.AddComponent<T>();
    shared.ApplyTo(**list);
    return list->Get();
}

void MakeScrollPool(GameObject& object, const json& fields,
                    const engine::ComponentRegistry::References&, engine::NodeReferences& nodes) {
    MakeList<ScrollPool>(object, fields, nodes);
}

template <class T>
void MakeLine(GameObject& object, const json& fields, const engine::ComponentRegistry::References&,
              engine::NodeReferences& nodes) {
    // Read before MakeList, so a conversion that throws does so while the object still lacks the
    // component.
    auto spacing = engine::OptionalField(fields, "spacing", engine::NumberValue);
    engine::SetIf(MakeList<T>(object, fields, nodes)->spacing, spacing);
}

void MakeGrid(GameObject& object, const json& fields, const engine::ComponentRegistry::References&,
              engine::NodeReferences& nodes) {
    auto spacing = engine::OptionalField(fields, "spacing", engine::Vector2Value);
    auto axis = engine::OptionalField<int32_t>(fields, "startAxis");
    auto* grid = MakeList<GridScrollPool>(object, fields, nodes);
    engine::SetIf(grid->spacing, spacing);
    // The document gives the axis as a number, which becomes the enumerator of that value.
    if (axis) grid->startAxis = static_cast<GridScrollPool::Axis>(*axis);
}

// A copy is configured like its original and sets itself up on its own; the cards, the data
// and the fill callback stay with the original.
void CopyList(const ScrollPool& from, ScrollPool& to, const engine::CopyMap& map) {
    // References go through the map, while the remaining settings are plain values and are
    // assigned as they are.
    to.scrollRect = map.Map(from.scrollRect);
    to.scrollList = map.Map(from.scrollList);
    to.prefab = map.Map(from.prefab);
    to.keepPrefab = from.keepPrefab;
    to.padding = from.padding;
    to.locationOffset = from.locationOffset;
    to.cardSize = from.cardSize;
}

template <class T>
void RegisterCopier() {
    engine::ComponentCopier::Register<T>([](const T& from, T& to, const engine::CopyMap& map) {
        CopyList(from, to, map);
        // ScrollPool has no spacing member, so this line has to be discarded at compile time for
        // it; a plain if would not compile.
        if constexpr (!std::is_same_v<T, ScrollPool>) to.spacing = from.spacing;
        if constexpr (std::is_same_v<T, GridScrollPool>) to.startAxis = from.startAxis;
    });
}

}  // namespace

void RegisterScrollPoolComponentTypes() {
    // A further list type needs a copier, a maker and a lookup here, the last two under the same
    // name.
    RegisterCopier<ScrollPool>();
    RegisterCopier<VerticalScrollPool>();
    RegisterCopier<HorizontalScrollPool>();
    RegisterCopier<GridScrollPool>();
    using engine::ComponentRegistry;
    ComponentRegistry::Register("ScrollPool", {}, &MakeScrollPool);
    ComponentRegistry::RegisterLookup<ScrollPool>("ScrollPool");
    ComponentRegistry::Register("VerticalScrollPool", {}, &MakeLine<VerticalScrollPool>);
    ComponentRegistry::RegisterLookup<VerticalScrollPool>("VerticalScrollPool");
    ComponentRegistry::Register("HorizontalScrollPool", {}, &MakeLine<HorizontalScrollPool>);
    ComponentRegistry::RegisterLookup<HorizontalScrollPool>("HorizontalScrollPool");
    ComponentRegistry::Register("GridScrollPool", {}, &MakeGrid);
    ComponentRegistry::RegisterLookup<GridScrollPool>("GridScrollPool");
}

}  // namespace host
