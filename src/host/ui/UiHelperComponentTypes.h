#pragma once

namespace host {

// Makes the interface helpers known to templates: "InvertImage" (the fields of "Image"),
// "InvertMask" (those of "Mask"), "UIClipMask" (none), "ReferGameObjects" (names: list of
// strings; monos: list of node references, each naming the object or, with "component", one
// of its components by type name) and "UILocalize" (key, is_sprite). Call once at start-up,
// after the engine's interface types.
void RegisterUiHelperComponentTypes();

}  // namespace host
