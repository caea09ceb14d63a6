#pragma once

namespace engine {

// Makes the render layer's components known to templates and scene documents (the component
// registry): "Camera". Call once before documents that carry them are instantiated.
void RegisterRenderComponentTypes();

}  // namespace engine
