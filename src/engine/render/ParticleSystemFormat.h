#pragma once

#include <nlohmann/json.hpp>

#include "engine/render/ParticleSystemModules.h"

namespace engine {

// Particle systems in templates: the "fields" of the component types "ParticleSystem" and
// "ParticleSystemRenderer" (docs/formats.md). Reading throws std::runtime_error naming the
// member that is wrong, unknown or of the wrong type.
class ParticleSystemFormat {
  public:
    static ParticleSystemModules ReadSystem(const nlohmann::json& fields);
    // Registers both types with the ComponentRegistry. The system is made with its modules in
    // place, so one that plays on awake starts with them; a type with a wrong field is not added.
    static void Register();
};

}  // namespace engine
