#include "engine/ui/UIBehaviour.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineUIBehaviour(lua::State& s) {
    using engine::UIBehaviour;
    ComponentClass<UIBehaviour>(s, "Engine.UIBehaviour", "The base of the interface components.")
        .Method("IsActive", &UIBehaviour::IsActive, "Whether it is enabled on an active object.");
}

}  // namespace host
