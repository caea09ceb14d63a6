/*
 * Builds the mesh for an input field's selection and caret from the rectangles the field works
 * out.
 */
#include "engine/ui/InputFieldCaret.h"

#include "engine/ui/Color32.h"
#include "engine/ui/InputField.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

namespace {

// Indices count from `first`, so several rectangles can share one mesh: with four vertices already
// there, the triangles are 4, 5, 6 and 6, 7, 4.
void AddRect(VertexHelper& vh, const Rect& r, Color colour) {
    int first = vh.currentVertCount();
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0), Color32::From(colour), Vector2(0, 0));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0), Color32::From(colour), Vector2(0, 1));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0), Color32::From(colour), Vector2(1, 1));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0), Color32::From(colour), Vector2(1, 0));
    vh.AddTriangle(first, first + 1, first + 2);
    vh.AddTriangle(first + 2, first + 3, first);
}

}  // namespace

void InputFieldCaret::SetField(InputField* field) {
    field_ = field;
    SetVerticesDirty();
}

void InputFieldCaret::OnPopulateMesh(VertexHelper& toFill) {
    // Cleared before the field is tested, so that without a field the old shapes do not stay.
    toFill.Clear();
    const InputField* field = field_.Get();
    if (!field) return;
    for (const Rect& r : field->SelectionRects())
        AddRect(toFill, r, field->selectionColor());
    for (const Rect& r : field->CaretRects())
        AddRect(toFill, r, field->caretColor());
}

}  // namespace engine
