#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineVerticalLayoutGroup(lua::State& s) {
    ComponentClass<engine::VerticalLayoutGroup, engine::HorizontalOrVerticalLayoutGroup>(
        s, "Engine.VerticalLayoutGroup", "Places its children in a column, top to bottom.");
}

}  // namespace host
