#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"

namespace engine {

class Image;
class Mask;
class GameObject;
class Text;

// Make the interface layer's component types known to templates and scene documents, one
// function per part of the layer. Call once before documents that carry them are instantiated.

// "RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "CanvasRenderer", "Image",
// "RawImage", "Mask", "Shadow", "Outline".
void RegisterUiCoreComponentTypes();
// "Text". Its font is a reference field naming a .ttf/.otf by path; one that cannot be found is
// a warning naming the object and the path, and the label draws with the default font.
void RegisterUiTextComponentTypes();
// The "Text" factory for a type that extends the label: reads the fields, adds the label with
// `add`, then sets them. A bad field throws before anything is added.
Text* MakeTextComponent(GameObject& object, const nlohmann::json& fields,
                        const ComponentRegistry::References& references,
                        const std::function<Text*(GameObject&)>& add);

// "EventSystem" (fields pixelDragThreshold, sendNavigationEvents, the node
// firstSelectedGameObject; it brings its input module),
// "GraphicRaycaster" (field ignoreReversedGraphics), "EventTrigger" (no fields: scripts add its
// entries).
void RegisterUiEventComponentTypes();
// "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "LayoutElement",
// "AspectRatioFitter", "ContentSizeFitter".
void RegisterUiLayoutComponentTypes();

// "Selectable", "Button", "Toggle", "ToggleGroup", "Slider", "InputField", "Dropdown"; their
// targets, groups and dropdown templates as node references.
void RegisterUiControlComponentTypes();

// "ScrollRect" and "Scrollbar" (their fields and node references: docs/formats.md).
void RegisterUiScrollComponentTypes();
// For subclasses of Image and Mask that templates carry with the same fields: `add` adds the
// component once every field has been read (a bad field adds nothing), then the fields apply.
// An image subclass registers with ImageReferenceFields().
void MakeImageComponent(GameObject& object, const nlohmann::json& fields,
                        const ComponentRegistry::References& references,
                        Image* (*add)(GameObject&));
void MakeMaskComponent(GameObject& object, const nlohmann::json& fields, Mask* (*add)(GameObject&));
std::vector<ComponentRegistry::ReferenceField> ImageReferenceFields();

}  // namespace engine
