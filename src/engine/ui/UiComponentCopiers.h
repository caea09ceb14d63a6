#pragma once

#include "engine/core/ComponentCopier.h"

namespace engine {

class Graphic;
class Image;
class Mask;
class Selectable;
class Text;

// Make the interface layer's component types copyable by GameObject::Instantiate, one function
// per part of the layer; each RegisterUi*ComponentTypes calls its own. References between
// components go through the copy map. Event listeners (a button's onClick, a toggle's
// onValueChanged, ...), an event trigger's entries and an input field's validation callback
// belong to the code that added them and are not copied.
void RegisterUiCoreCopiers();
void RegisterUiTextCopiers();
void RegisterUiEventCopiers();
void RegisterUiLayoutCopiers();
void RegisterUiControlCopiers();
void RegisterUiScrollCopiers();

// For subclasses that register their own copier on top of these fields.
void CopyGraphicFields(const Graphic& from, Graphic& to);
void CopyImageFields(const Image& from, Image& to);
void CopyTextFields(const Text& from, Text& to);
void CopyMaskFields(const Mask& from, Mask& to);
void CopySelectableFields(const Selectable& from, Selectable& to, const CopyMap& map);

}  // namespace engine
