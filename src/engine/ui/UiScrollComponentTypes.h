#pragma once

namespace engine {

// Makes the scroll view's component types known to templates and scene documents: "ScrollRect"
// and "Scrollbar" (their fields and node references are in docs/formats.md). Call once before
// documents that carry them are instantiated.
void RegisterUiScrollComponentTypes();

}  // namespace engine
