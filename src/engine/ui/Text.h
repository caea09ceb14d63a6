#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextGenerationSettings.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class VertexHelper;

// A label: UTF-8 text laid out in its rectangle with a font. Its mesh has exactly four vertices
// per character (Utf8's count: one per code point, one per invalid byte), top-left, top-right,
// bottom-right, bottom-left, tags included as empty quads; only lines that vertical truncation
// drops give none. Every change that needs a new mesh goes through SetVerticesDirty, so a
// subclass that overrides it sees each one; a subclass may also build the mesh from a text of
// its own with PopulateMeshFrom. With no font set it draws with Font::Default().
class Text : public MaskableGraphic {
  public:
    ~Text() override;

    const std::string& text() const { return text_; }
    virtual void SetText(std::string text);
    // The font set; none means the default font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int size);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value);

    // The font it draws with: the one set, else the default (none when that is missing too).
    std::shared_ptr<Font> drawnFont() const;
    // The font's atlas page.
    std::shared_ptr<Texture2D> mainTexture() const override;
    // Glyph pixels per rectangle unit: the canvas's scale factor, 1 without a canvas.
    float pixelsPerUnit() const;
    // The layout settings for a rectangle of size `extents`.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    // The layout of the last mesh build.
    const TextGenerator& cachedTextGenerator() const { return generator_; }
    // The width of the longest line unwrapped, and the height wrapped to the rectangle's width.
    float preferredWidth() const;
    float preferredHeight() const;

    // Builds the mesh of text().
    void OnPopulateMesh(VertexHelper& toFill) override;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Builds the mesh of `text` instead of text(), with every other setting of this label.
    void PopulateMeshFrom(std::string_view text, VertexHelper& toFill);

  private:
    template <class T>
    void Change(T& field, T value, bool layout = true);
    void ListenToFont();
    void StopListening();

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    bool richText_ = true;

    TextGenerator generator_;
    // Measuring lays out without touching the built mesh's layout.
    mutable TextGenerator measure_;
    std::shared_ptr<Font> listenedFont_;
    int listener_ = 0;
    bool building_ = false;
};

}  // namespace engine
