/*
 * Builds layout components from the JSON fields of a document. Each maker reads its fields into
 * optionals, throwing FieldError on a value outside the accepted range, then adds the component to
 * the object, then passes the values it found to the component's setters. An absent field leaves
 * its optional empty, so its setter is not called and the component's own default stands. The
 * makers keep no state between calls; RegisterUiLayoutComponentTypes hands them to
 * ComponentRegistry under the type names that documents use.
 */
#include "engine/ui/UiLayoutComponentTypes.h"

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// An enum stored as its number, 0 to count - 1.
template <class E>
std::optional<E> EnumField(const nlohmann::json& fields, std::string_view key, int count) {
    // With a count of 9, 0 to 8 pass and both -1 and 9 throw. The check has to come before the
    // cast, which would turn an out-of-range int into an E without complaint. The count is a
    // literal at each call, so an enumerator added at the end is refused until that literal is
    // raised, and reordering enumerators changes the meaning of numbers already stored.
    std::optional<int> value = OptionalField<int>(fields, key);
    if (!value) return std::nullopt;
    if (*value < 0 || *value >= count)
        throw FieldError(key, "is not one of 0 to " + std::to_string(count - 1));
    return static_cast<E>(*value);
}

// [left, right, top, bottom], whole numbers.
RectOffset RectOffsetValue(const nlohmann::json& value, std::string_view where) {
    if (!value.is_array() || value.size() != 4)
        throw FieldError(where, "is not [left, right, top, bottom]");
    // nlohmann's get<int> would quietly cut a fraction such as 1.5 down to 1, so each number is
    // checked before the conversion below.
    for (const nlohmann::json& v : value)
        CheckWholeNumber(v, where, INT32_MIN, INT32_MAX);
    return {value[0].get<int>(), value[1].get<int>(), value[2].get<int>(), value[3].get<int>()};
}

// Calls the setter only when a value was read. The setter's type is a template parameter of its
// own, so one inherited from a base class, or one that takes its argument by reference, fits
// without a cast.
template <class C, class Set, class T>
void Apply(C& component, Set set, const std::optional<T>& value) {
    if (value) (component.*set)(*value);
}

// The fields that rows, columns and grids share. Reading and applying are split: the constructor
// can throw, so it has to run before AddComponent, while ApplyTo needs the group that AddComponent
// returns.
struct GroupFields {
    std::optional<RectOffset> padding;
    std::optional<TextAnchor> childAlignment;

    explicit GroupFields(const nlohmann::json& fields)
        : padding(OptionalField(fields, "padding", RectOffsetValue)),
          childAlignment(EnumField<TextAnchor>(fields, "childAlignment", 9)) {}
    void ApplyTo(LayoutGroup& group) const {
        Apply(group, &LayoutGroup::SetPadding, padding);
        Apply(group, &LayoutGroup::SetChildAlignment, childAlignment);
    }
};

// Every field is read and checked before the component is added, so a bad one adds none.
template <class Group>
void MakeRowOrColumn(GameObject& object, const nlohmann::json& fields) {
    using G = HorizontalOrVerticalLayoutGroup;
    GroupFields common(fields);
    auto spacing = OptionalField<float>(fields, "spacing");
    // Each row pairs a field with its setter, and values[i] belongs to flags[i]. The table is
    // walked twice, first to read and later to apply, so a new flag needs only a new row here.
    const std::pair<const char*, void (G::*)(bool)> flags[] = {
        {"childForceExpandWidth", &G::SetChildForceExpandWidth},
        {"childForceExpandHeight", &G::SetChildForceExpandHeight},
        {"childControlWidth", &G::SetChildControlWidth},
        {"childControlHeight", &G::SetChildControlHeight},
        {"childScaleWidth", &G::SetChildScaleWidth},
        {"childScaleHeight", &G::SetChildScaleHeight},
        {"reverseArrangement", &G::SetReverseArrangement},
    };
    std::optional<bool> values[std::size(flags)];
    for (size_t i = 0; i < std::size(flags); ++i)
        values[i] = OptionalField<bool>(fields, flags[i].first);

    // Group is the concrete row or column class; the pointer is to the base they share, through
    // which the setters are named.
    G* group = object.AddComponent<Group>();
    common.ApplyTo(*group);
    Apply(*group, &G::SetSpacing, spacing);
    for (size_t i = 0; i < std::size(flags); ++i)
        Apply(*group, flags[i].second, values[i]);
}

void MakeGrid(GameObject& object, const nlohmann::json& fields) {
    using G = GridLayoutGroup;
    GroupFields common(fields);
    auto cellSize = OptionalField(fields, "cellSize", Vector2Value);
    auto spacing = OptionalField(fields, "spacing", Vector2Value);
    auto startCorner = EnumField<G::Corner>(fields, "startCorner", 4);
    auto startAxis = EnumField<G::Axis>(fields, "startAxis", 2);
    auto constraint = EnumField<G::Constraint>(fields, "constraint", 3);
    auto constraintCount = OptionalField<int>(fields, "constraintCount");
    // The count is checked whatever `constraint` holds, so 0 is refused even in a document that
    // leaves `constraint` out.
    if (constraintCount && *constraintCount < 1) throw FieldError("constraintCount", "is below 1");

    G* grid = object.AddComponent<G>();
    common.ApplyTo(*grid);
    Apply(*grid, &G::SetCellSize, cellSize);
    Apply(*grid, &G::SetSpacing, spacing);
    Apply(*grid, &G::SetStartCorner, startCorner);
    Apply(*grid, &G::SetStartAxis, startAxis);
    Apply(*grid, &G::SetConstraint, constraint);
    Apply(*grid, &G::SetConstraintCount, constraintCount);
}

void MakeLayoutElement(GameObject& object, const nlohmann::json& fields) {
    using E = LayoutElement;
    auto ignoreLayout = OptionalField<bool>(fields, "ignoreLayout");
    auto layoutPriority = OptionalField<int>(fields, "layoutPriority");
    // Reading the sizes in a loop of their own keeps the reads ahead of AddComponent: a wrong type
    // in flexibleHeight, the last row, still adds no element.
    const std::pair<const char*, void (E::*)(float)> sizes[] = {
        {"minWidth", &E::SetMinWidth},
        {"minHeight", &E::SetMinHeight},
        {"preferredWidth", &E::SetPreferredWidth},
        {"preferredHeight", &E::SetPreferredHeight},
        {"flexibleWidth", &E::SetFlexibleWidth},
        {"flexibleHeight", &E::SetFlexibleHeight},
    };
    std::optional<float> values[std::size(sizes)];
    for (size_t i = 0; i < std::size(sizes); ++i)
        values[i] = OptionalField<float>(fields, sizes[i].first);

    E* element = object.AddComponent<E>();
    Apply(*element, &E::SetIgnoreLayout, ignoreLayout);
    Apply(*element, &E::SetLayoutPriority, layoutPriority);
    for (size_t i = 0; i < std::size(sizes); ++i)
        Apply(*element, sizes[i].second, values[i]);
}

void MakeAspectRatioFitter(GameObject& object, const nlohmann::json& fields) {
    using F = AspectRatioFitter;
    auto mode = EnumField<F::AspectMode>(fields, "aspectMode", 5);
    auto ratio = OptionalField<float>(fields, "aspectRatio");
    // Written as a negation so that NaN, for which every ordered comparison is false, would be
    // refused along with 0 and negative ratios.
    if (ratio && !(*ratio > 0.0f)) throw FieldError("aspectRatio", "is not above 0");

    F* fitter = object.AddComponent<F>();
    Apply(*fitter, &F::SetAspectMode, mode);
    Apply(*fitter, &F::SetAspectRatio, ratio);
}

void MakeContentSizeFitter(GameObject& object, const nlohmann::json& fields) {
    using F = ContentSizeFitter;
    // The axes are independent: a document may give one and leave the other at its default.
    auto horizontal = EnumField<F::FitMode>(fields, "horizontalFit", 3);
    auto vertical = EnumField<F::FitMode>(fields, "verticalFit", 3);

    F* fitter = object.AddComponent<F>();
    Apply(*fitter, &F::SetHorizontalFit, horizontal);
    Apply(*fitter, &F::SetVerticalFit, vertical);
}

}  // namespace

void RegisterUiLayoutComponentTypes() {
    // One template serves both directions; its type argument decides which class is added.
    ComponentRegistry::Register("HorizontalLayoutGroup", &MakeRowOrColumn<HorizontalLayoutGroup>);
    ComponentRegistry::Register("VerticalLayoutGroup", &MakeRowOrColumn<VerticalLayoutGroup>);
    ComponentRegistry::Register("GridLayoutGroup", &MakeGrid);
    ComponentRegistry::Register("LayoutElement", &MakeLayoutElement);
    ComponentRegistry::Register("AspectRatioFitter", &MakeAspectRatioFitter);
    ComponentRegistry::Register("ContentSizeFitter", &MakeContentSizeFitter);
}

}  // namespace engine
