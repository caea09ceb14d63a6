#pragma once

namespace engine {

// Makes SpriteRenderer, LineRenderer and Camera known to templates and scenes, with their fields.
void RegisterRenderComponentTypes();

}  // namespace engine
