#pragma once

namespace engine {

// Makes SpriteRenderer and LineRenderer known to templates and scenes, with their fields.
void RegisterRenderComponentTypes();

}  // namespace engine
