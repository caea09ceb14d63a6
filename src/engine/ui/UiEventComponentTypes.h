#pragma once

namespace engine {

// Makes the event system's component types known to templates and scene documents:
// "EventSystem" (fields pixelDragThreshold, sendNavigationEvents), "EventTrigger" (no fields:
// scripts add its entries) and "GraphicRaycaster" (fields ignoreReversedGraphics). Call once
// before documents that carry them are instantiated.
void RegisterUiEventComponentTypes();

}  // namespace engine
