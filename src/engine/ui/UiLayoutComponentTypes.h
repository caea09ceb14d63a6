#pragma once

namespace engine {

// Makes the layout components known to templates and scene documents: "HorizontalLayoutGroup",
// "VerticalLayoutGroup", "GridLayoutGroup", "LayoutElement", "AspectRatioFitter" and
// "ContentSizeFitter". Call once before documents that carry them are instantiated.
void RegisterUiLayoutComponentTypes();

}  // namespace engine
