#pragma once

namespace engine {

// Make the interface layer's component types known to templates and scene documents, one call
// per part of the layer; call each once before documents that carry them are instantiated.

// "ScrollRect" and "Scrollbar".
void RegisterUiScrollComponentTypes();

}  // namespace engine
