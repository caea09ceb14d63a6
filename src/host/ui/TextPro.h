#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace re2 {
class RE2;
}

namespace host {

// A label with links and inline images. `<a href=NAME>shown</a>` draws "shown" in linkColor and
// a click on it calls onHrefClick(NAME); `<quad name=SPRITE size=N width=R />` leaves the label's
// placeholder and lays a child image showing SPRITE, N units square, over it. The text is
// rewritten whenever the label asks for a new mesh, so links and images follow every change.
// Indices count characters as the label does: one per code point, four vertices each.
class TextPro : public engine::Text,
                public engine::IPointerClickHandler,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
  public:
    struct HrefInfo {
        int32_t startIndex = 0;  // first vertex of the shown text
        int32_t endIndex = 0;    // its last vertex, inclusive
        std::string name;
        // One per line the shown text occupies, in the label's local space.
        std::vector<engine::Rect> boxes;
    };
    using SpriteLoader = std::function<std::shared_ptr<engine::Sprite>(std::string)>;

    // Marks the mesh as the label does, then rewrites the text and places the images.
    void SetVerticesDirty() override;
    // Builds the mesh of the rewritten text, hides the placeholders under the images and
    // measures the links.
    void OnPopulateMesh(engine::VertexHelper& toFill) override;
    // Calls onHrefClick with the name of the first link whose box holds the pointer.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Taking the press makes the release a click on this label.
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}

    // Layout measures the text as drawn, without the link tags.
    float preferredWidth() const override;
    float preferredHeight() const override;

    const std::string& outputText() const { return m_OutputText; }
    const std::vector<HrefInfo>& hrefInfos() const { return m_HrefInfos; }
    const std::vector<engine::Ref<engine::Image>>& imagesPool() const { return m_ImagesPool; }

    static const re2::RE2& s_ImageRegex;
    static const re2::RE2& s_HrefRegex;

  protected:
    void UpdateQuadImage();
    // `text` with each link replaced by its shown text in the link colour; fills m_HrefInfos.
    virtual std::string GetOutputText(std::string_view text);

  private:
    engine::Image* ImageAt(size_t k);
    void ShowSprite(engine::Image& image, const std::string& name);
    void PlaceImages(engine::VertexHelper& toFill);
    void MeasureLinks(const engine::VertexHelper& toFill);
    void WarnPercentImages(const std::vector<std::string>& names);

    std::string m_OutputText;

  public:
    // Only red, green and blue count.
    engine::Color linkColor{0, 0, 0, 0};

  private:
    std::vector<engine::Ref<engine::Image>> m_ImagesPool;
    std::vector<int32_t> m_ImagesVertexIndex;
    std::vector<HrefInfo> m_HrefInfos;
    // Scratch for every label's rewriting (main thread).
    static std::string s_TextBuilder;

  public:
    std::function<void(std::string)> onHrefClick;
    // Loads inline images' sprites for every label; unset, they come from the built-in
    // resources.
    static inline SpriteLoader funLoadSprite;

  private:
    // The text whose percent-sized images were last warned about.
    std::string warnedText_;
    mutable engine::TextGenerator measure_;
    bool updating_ = false;
    bool updateAgain_ = false;
};

}  // namespace host
