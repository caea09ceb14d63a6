/*
 * Numbers scenes from 1 in order of construction and derives the root game objects from the root
 * Transforms a scene stores.
 */
#include "engine/core/Scene.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {
int nextHandle = 1;
}

Scene::Scene(std::string name) : name_(std::move(name)), handle_(nextHandle++) {}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(roots_.size());
    for (Transform* t : roots_)
        result.push_back(t->gameObject());
    return result;
}

}  // namespace engine
