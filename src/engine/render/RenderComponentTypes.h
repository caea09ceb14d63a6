#pragma once

namespace engine {

// Makes the render layer's components other than the renderers (RegisterRendererTypes) known to
// templates and scene documents: "Camera". Call once before documents that carry them are
// instantiated.
void RegisterRenderComponentTypes();

}  // namespace engine
