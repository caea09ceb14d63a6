#pragma once

namespace engine {

// Makes SpriteRenderer and LineRenderer known to templates and scenes, with their fields.
void RegisterRendererTypes();

}  // namespace engine
