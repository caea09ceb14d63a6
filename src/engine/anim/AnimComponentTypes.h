#pragma once

namespace engine {

// The "Animation" template component and its copier. Registered before templates load.
void RegisterAnimComponentTypes();

}  // namespace engine
