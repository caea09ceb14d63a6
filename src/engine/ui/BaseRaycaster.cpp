/*
 * Keeps the shared raycaster list: enabling appends this one, disabling erases it again.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

namespace engine {

void BaseRaycaster::OnEnable() {
    UIBehaviour::OnEnable();
    raycasters_.push_back(this);
}

void BaseRaycaster::OnDisable() {
    std::erase(raycasters_, this);
    UIBehaviour::OnDisable();
}

}  // namespace engine
