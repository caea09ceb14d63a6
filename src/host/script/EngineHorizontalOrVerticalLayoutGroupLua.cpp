/*
 * Gives Lua the settings shared by row and column layouts: spacing, child sizing and order. Its
 * base is LayoutGroup, and the horizontal group names this class as its base in turn, so a
 * property added here belongs to that class too. The properties forward straight to engine getters
 * and setters.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineHorizontalOrVerticalLayoutGroup(lua::State& s) {
    using G = engine::HorizontalOrVerticalLayoutGroup;
    // Width and height have separate flags for control, expansion and scale, so a script can let
    // the group size children along one axis and leave the other alone.
    ComponentClass<G, engine::LayoutGroup>(s, "Engine.HorizontalOrVerticalLayoutGroup",
                                           "Places children in one row or column.")
        .Property("spacing", &G::spacing, &G::SetSpacing, "Gap between neighbouring children.")
        .Property("childForceExpandWidth", &G::childForceExpandWidth, &G::SetChildForceExpandWidth,
                  "Children take a share of any extra width.")
        .Property("childForceExpandHeight", &G::childForceExpandHeight,
                  &G::SetChildForceExpandHeight, "Children take a share of any extra height.")
        .Property("childControlWidth", &G::childControlWidth, &G::SetChildControlWidth,
                  "The group sets the children's widths from their layout sizes.")
        .Property("childControlHeight", &G::childControlHeight, &G::SetChildControlHeight,
                  "The group sets the children's heights from their layout sizes.")
        .Property("childScaleWidth", &G::childScaleWidth, &G::SetChildScaleWidth,
                  "A child's x scale multiplies the width it takes.")
        .Property("childScaleHeight", &G::childScaleHeight, &G::SetChildScaleHeight,
                  "A child's y scale multiplies the height it takes.")
        .Property("reverseArrangement", &G::reverseArrangement, &G::SetReverseArrangement,
                  "The last child comes first.");
}

}  // namespace host
