/*
 * Turns a label's text and settings into quads and keeps them current as the settings or the
 * font's atlas change. Setters store a value and mark the mesh, and where sizes may change the
 * layout, as dirty; the later mesh build runs the generator and copies its vertices four at a
 * time. From enabling to disabling, the label listens to the font it draws with, so glyphs moved
 * on behalf of other labels trigger a rebuild here. The building_ flag keeps the label from
 * reacting to atlas changes made by its own build.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/asset/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIVertex.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

Text::~Text() {
    // The font's listener captures this label's address, so it must be gone before the label is.
    // Calling it again after OnDisable does nothing.
    StopListening();
}

template <class T>
void Text::Change(T& field, T value, bool layout) {
    // An equal value returns early, so setting the same text every frame costs no rebuild.
    if (field == value) return;
    field = std::move(value);
    SetVerticesDirty();
    if (layout) SetLayoutDirty();
}

void Text::SetText(std::string text) {
    Change(text_, std::move(text));
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font_ == font) return;
    font_ = std::move(font);
    // A disabled label waits for OnEnable to subscribe.
    if (isActiveAndEnabled()) ListenToFont();
    // A new font is a new atlas page too.
    SetAllDirty();
}

void Text::SetFontSize(int size) {
    Change(fontSize_, std::max(0, size));
}

void Text::SetFontStyle(FontStyle style) {
    Change(fontStyle_, style);
}

void Text::SetLineSpacing(float spacing) {
    // Infinity or NaN would spread into the baseline of each line after the first, so they fall
    // back to 1.
    Change(lineSpacing_, std::isfinite(spacing) ? spacing : 1.0f);
}

void Text::SetAlignment(TextAnchor anchor) {
    // Alignment moves lines inside the rectangle but leaves the preferred sizes alone, hence no
    // layout pass.
    Change(alignment_, anchor, false);
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    Change(horizontalOverflow_, mode);
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    Change(verticalOverflow_, mode);
}

void Text::SetResizeTextForBestFit(bool value) {
    Change(bestFit_, value);
}

void Text::SetResizeTextMinSize(int size) {
    Change(minSize_, std::max(0, size));
}

void Text::SetResizeTextMaxSize(int size) {
    Change(maxSize_, std::max(0, size));
}

void Text::SetSupportRichText(bool value) {
    Change(richText_, value);
}

std::shared_ptr<Font> Text::drawnFont() const {
    return font_ ? font_ : Font::Default();
}

std::shared_ptr<Texture2D> Text::mainTexture() const {
    std::shared_ptr<Font> font = drawnFont();
    return font ? font->texture() : nullptr;
}

float Text::pixelsPerUnit() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = drawnFont();
    s.color = color();
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.scaleFactor = pixelsPerUnit();
    s.fontStyle = fontStyle_;
    s.textAnchor = alignment_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = minSize_;
    s.resizeTextMaxSize = maxSize_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.generationExtents = extents;
    s.pivot = rectTransform()->pivot();
    return s;
}

float Text::preferredWidth() const {
    // The zero extents have no effect, since the width is measured without wrapping.
    return measure_.GetPreferredWidth(text_, GetGenerationSettings({0, 0}));
}

float Text::preferredHeight() const {
    Rect r = rectTransform()->rect();
    return measure_.GetPreferredHeight(text_, GetGenerationSettings({r.width, 0}));
}

void Text::OnPopulateMesh(VertexHelper& toFill) {
    PopulateMeshFrom(text_, toFill);
}

void Text::PopulateMeshFrom(std::string_view text, VertexHelper& toFill) {
    toFill.Clear();
    std::shared_ptr<Font> font = drawnFont();
    if (!font) return;
    Rect r = GetPixelAdjustedRect();
    std::shared_ptr<Texture2D> page = font->texture();
    // Set before glyphs are requested and cleared only after the notification, so this label's
    // listener stays quiet throughout.
    building_ = true;
    generator_.Populate(text, GetGenerationSettings({r.width, r.height}));
    const auto& vertices = generator_.vertices();
    std::array<UIVertex, 4> quad;
    for (size_t i = 0; i < vertices.size(); i += 4) {
        for (size_t corner = 0; corner < 4; ++corner) {
            const TextVertex& v = vertices[i + corner];
            quad[corner].position = v.position;
            quad[corner].color = v.color;
            quad[corner].uv0 = v.uv;
        }
        toFill.AddUIVertexQuad(quad);
    }
    // New glyphs reach the page now; a new page reaches the renderer with the material.
    if (font->texture() != page) SetMaterialDirty();
    font->NotifyAtlasRebuilt();
    building_ = false;
}

void Text::OnEnable() {
    MaskableGraphic::OnEnable();
    ListenToFont();
}

void Text::OnDisable() {
    StopListening();
    MaskableGraphic::OnDisable();
}

void Text::ListenToFont() {
    // Dropping the old subscription first leaves at most one, however often this runs.
    StopListening();
    // Kept apart from font_, which SetFont may already have replaced when the listener has to be
    // removed from the old font.
    listenedFont_ = drawnFont();
    if (!listenedFont_) return;
    // Other labels' glyphs moved this label's texture coordinates, or replaced its page.
    listener_ = listenedFont_->AddAtlasRebuiltListener([this] {
        if (building_) return;
        SetVerticesDirty();
        SetMaterialDirty();
    });
}

void Text::StopListening() {
    if (listenedFont_) listenedFont_->RemoveAtlasRebuiltListener(listener_);
    listenedFont_.reset();
}

}  // namespace engine
