/*
 * Draws a label whose links can be clicked and whose image tags are covered by child images. A
 * request for a new mesh makes SetVerticesDirty run UpdateQuadImage, which stores the rewritten
 * text, the vertex ranges of the links and a vertex index for each tag that gets an image.
 * OnPopulateMesh then builds the mesh from that stored text and uses the indices to measure link
 * boxes and position the images, so text and indices must come from the same rewrite.
 * OnPointerClick searches the boxes left by the latest mesh.
 */
#include "host/ui/TextPro.h"

#include <charconv>
#include <cstdio>

#include <re2/re2.h>

#include "engine/asset/Resources.h"
#include "engine/asset/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIVertex.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VertexHelper.h"

namespace host {

namespace {

// Built once and never freed, so no label outlives its patterns.
const re2::RE2& Pattern(const char* pattern) {
    re2::RE2::Options options;
    // Lets a dot match a line break too, so the shown text of a link may span lines.
    options.set_dot_nl(true);
    return *new re2::RE2(pattern, options);
}

// Six hexadecimal digits, red, green and blue.
void AppendHexColor(std::string& out, const engine::Color& c) {
    // Clamps to 0..255 and rounds to nearest: 0.5 gives 128, written 80. Testing v > 0 first also
    // turns a NaN into 0.
    auto channel = [](float v) {
        return v > 0 ? (v < 1 ? static_cast<int>(v * 255 + 0.5f) : 255) : 0;
    };
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    out += digits;
}

int32_t Characters(std::string_view text) {
    return static_cast<int32_t>(engine::Utf8::Count(text));
}

bool HasPercent(std::string_view amount) {
    return !amount.empty() && amount.back() == '%';
}

float Amount(std::string_view text) {
    float value = 0;
    // Stops at the first character that isn't part of the number and leaves 0 when there is none,
    // whatever the locale.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

engine::Vector2 PositionOf(const engine::VertexHelper& mesh, int i) {
    engine::UIVertex v;
    mesh.PopulateUIVertex(v, i);
    return {v.position.x, v.position.y};
}

// Whether the character whose top-left vertex is `first` begins a line below the one before.
bool NewLine(const engine::VertexHelper& mesh, int first) {
    // Needs `first` to be at least 4, as it looks back one character: first - 4 is that
    // character's top-left vertex and first - 1 its bottom-left.
    engine::Vector2 top = PositionOf(mesh, first);
    engine::Vector2 before = PositionOf(mesh, first - 4);
    engine::Vector2 beforeBottom = PositionOf(mesh, first - 1);
    return top.x < before.x || top.y < beforeBottom.y;
}

}  // namespace

// The attributes must stand in this order with single spaces and a space before the slash; a tag
// spelled otherwise gets no image.
const re2::RE2& TextPro::s_ImageRegex =
    Pattern(R"(<quad name=(.+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)");
const re2::RE2& TextPro::s_HrefRegex = Pattern(R"(<a href=([^>\n\s]+)>(.*?)(</a>))");
std::string TextPro::s_TextBuilder;

void TextPro::SetVerticesDirty() {
    Text::SetVerticesDirty();
    if (!IsActive()) return;
    // A sprite loader that changes the label asks again from inside; run once more instead.
    if (updating_) {
        updateAgain_ = true;
        return;
    }
    updating_ = true;
    do {
        // Cleared before the run, so a request raised during it is still seen by the loop
        // condition.
        updateAgain_ = false;
        UpdateQuadImage();
    } while (updateAgain_);
    updating_ = false;
}

std::string TextPro::GetOutputText(std::string_view text) {
    s_TextBuilder.clear();
    m_HrefInfos.clear();
    // Counted piece by piece: pieces end and start at ASCII characters, where counts add up.
    int32_t length = 0;
    auto append = [&](std::string_view piece) {
        s_TextBuilder += piece;
        length += Characters(piece);
    };
    re2::StringPiece input(text.data(), text.size());
    re2::StringPiece groups[4];
    size_t from = 0;
    while (from <= text.size() &&
           s_HrefRegex.Match(input, from, text.size(), re2::RE2::UNANCHORED, groups, 4)) {
        size_t start = static_cast<size_t>(groups[0].data() - text.data());
        append(text.substr(from, start - from));
        append("<color=#");
        std::string color;
        AppendHexColor(color, linkColor);
        append(color);
        append(">");
        std::string_view label(groups[2].data(), groups[2].size());
        int32_t shownLength = Characters(label);
        // Pushed before the label is appended, while length still counts just what precedes it,
        // colour tag included. For "go <a href=x>here</a>" that is 3 + 15 = 18 characters, so the
        // four shown ones take vertices 72 to 87.
        m_HrefInfos.push_back({4 * length,
                               4 * (length + shownLength) - 1,
                               std::string(groups[1].data(), groups[1].size()),
                               {}});
        append(label);
        append("</color>");
        from = start + groups[0].size();
    }
    append(text.substr(std::min(from, text.size())));
    return s_TextBuilder;
}

void TextPro::UpdateQuadImage() {
    m_OutputText = GetOutputText(text());
    m_ImagesVertexIndex.clear();
    // The view and the match groups point into m_OutputText. A sprite loader that changes the
    // label meanwhile just raises updateAgain_, so the string isn't replaced until this run ends.
    std::string_view output = m_OutputText;
    re2::StringPiece input(output.data(), output.size());
    re2::StringPiece groups[4];
    std::vector<std::string> percent;
    size_t from = 0;
    int32_t position = 0;  // characters before `from`
    size_t used = 0;
    while (from <= output.size() &&
           s_ImageRegex.Match(input, from, output.size(), re2::RE2::UNANCHORED, groups, 4)) {
        size_t start = static_cast<size_t>(groups[0].data() - output.data());
        position += Characters(output.substr(from, start - from));
        from = start + groups[0].size();
        int32_t at = position;
        position += Characters(output.substr(start, groups[0].size()));
        std::string name(groups[1].data(), groups[1].size());
        std::string_view size(groups[2].data(), groups[2].size());
        std::string_view width(groups[3].data(), groups[3].size());
        if (HasPercent(size) || HasPercent(width)) {
            // No index is stored and no image taken, so entry i of m_ImagesVertexIndex still pairs
            // with image i of the pool.
            percent.push_back(std::move(name));
            continue;
        }
        // The last vertex of the tag's first character: a tag after 3 characters has at = 3 and
        // uses vertex 15, of the four from 12 to 15.
        m_ImagesVertexIndex.push_back(4 * at + 3);
        engine::Image* image = ImageAt(used++);
        ShowSprite(*image, name);
        float side = Amount(size);
        auto* rect = image->rectTransform();
        engine::Vector2 pivot = rectTransform()->pivot();
        // With both anchors on the label's pivot, anchored positions share the origin of the
        // mesh's vertices, so PlaceImages can use vertex coordinates directly.
        rect->SetAnchorMin(pivot);
        rect->SetAnchorMax(pivot);
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({side, side});
        image->SetEnabled(true);
    }
    for (size_t i = used; i < m_ImagesPool.size(); ++i) {
        if (engine::Image* image = m_ImagesPool[i].Get()) image->SetEnabled(false);
    }
    WarnPercentImages(percent);
}

engine::Image* TextPro::ImageAt(size_t k) {
    // Drops images that no longer exist, then adopts child images if the pool is empty, and
    // creates new ones only until index k exists.
    std::erase_if(m_ImagesPool, [](const engine::Ref<engine::Image>& image) { return !image; });
    if (m_ImagesPool.empty()) {
        for (engine::Image* found : gameObject()->GetComponentsInChildren<engine::Image>(false))
            m_ImagesPool.emplace_back(found);
    }
    while (m_ImagesPool.size() <= k) {
        auto* object = engine::GameObject::Create("Image");
        object->SetLayer(gameObject()->layer());
        auto* image = object->AddComponent<engine::Image>();
        engine::Transform* t = object->transform();
        t->SetParent(rectTransform(), false);
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalRotation(engine::Quaternion::identity());
        t->SetLocalScale({1, 1, 1});
        m_ImagesPool.emplace_back(image);
    }
    return m_ImagesPool[k].Get();
}

void TextPro::ShowSprite(engine::Image& image, const std::string& name) {
    // A sprite already shown under this name isn't loaded again, so repeated rewrites don't call
    // the loader for it.
    if (image.sprite() && image.sprite()->name() == name) return;
    image.SetSprite(funLoadSprite ? funLoadSprite(name)
                                  : engine::Resources::Load<engine::Sprite>(name));
}

void TextPro::WarnPercentImages(const std::vector<std::string>& names) {
    if (names.empty() || warnedText_ == text()) return;
    warnedText_ = text();
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    engine::Log::Warning(
        "TextPro on {0}: inline image {1} has a percent size or width; drawing its placeholder "
        "only",
        gameObject()->name(), list);
}

void TextPro::OnPopulateMesh(engine::VertexHelper& toFill) {
    PopulateMeshFrom(m_OutputText, toFill);
    // Measured before the placeholders collapse, which would read as line breaks.
    MeasureLinks(toFill);
    PlaceImages(toFill);
    m_ImagesVertexIndex.clear();
}

void TextPro::PlaceImages(engine::VertexHelper& toFill) {
    int count = toFill.currentVertCount();
    for (size_t i = 0; i < m_ImagesVertexIndex.size() && i < m_ImagesPool.size(); ++i) {
        int v = m_ImagesVertexIndex[i];
        engine::Image* image = m_ImagesPool[i].Get();
        if (v >= count || !image) continue;
        engine::UIVertex corner;
        toFill.PopulateUIVertex(corner, v);
        auto* rect = image->rectTransform();
        // The image's pivot is its centre, so half its size is added to the bottom-left corner:
        // (10, -30) with side 24 gives (22, -18).
        rect->SetAnchoredPosition(engine::Vector2(corner.position.x, corner.position.y) +
                                  rect->sizeDelta() * 0.5f);
        // The placeholder collapses onto its first corner.
        engine::UIVertex first;
        toFill.PopulateUIVertex(first, v - 3);
        corner.position = first.position;
        for (int j = v - 2; j <= v; ++j)
            toFill.SetUIVertex(corner, j);
    }
}

// A character starts a new line when it lies left of the character before it or wholly below
// it; the first test alone misses a line that starts where the link began.
void TextPro::MeasureLinks(const engine::VertexHelper& toFill) {
    int count = toFill.currentVertCount();
    for (HrefInfo& link : m_HrefInfos) {
        link.boxes.clear();
        // A link beyond the mesh's vertices gets no box and can't be clicked.
        if (link.startIndex >= count) continue;
        engine::Vector2 p = PositionOf(toFill, link.startIndex);
        engine::Rect box(p.x, p.y, 0, 0);
        // The link's last vertex is left out; as the bottom-left corner of an upright character it
        // adds nothing to the box the other three span.
        for (int i = link.startIndex; i < link.endIndex && i < count; ++i) {
            p = PositionOf(toFill, i);
            if (i % 4 == 0 && i > link.startIndex && NewLine(toFill, i)) {
                link.boxes.push_back(box);
                box = engine::Rect(p.x, p.y, 0, 0);
                continue;
            }
            box = engine::Rect::MinMaxRect(std::min(box.xMin(), p.x), std::min(box.yMin(), p.y),
                                           std::max(box.xMax(), p.x), std::max(box.yMax(), p.y));
        }
        link.boxes.push_back(box);
    }
}

void TextPro::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *rectTransform(), eventData.position, eventData.pressEventCamera(), local)) {
        return;
    }
    for (const HrefInfo& link : m_HrefInfos) {
        for (const engine::Rect& box : link.boxes) {
            if (!box.Contains(local)) continue;
            // The name goes by value and the method returns at once, so a callback that changes
            // the label may rebuild m_HrefInfos without disturbing the loops.
            if (onHrefClick) onHrefClick(link.name);
            return;
        }
    }
}

float TextPro::preferredWidth() const {
    return measure_.GetPreferredWidth(m_OutputText, GetGenerationSettings({0, 0}));
}

float TextPro::preferredHeight() const {
    // Height depends on where lines wrap, so it is measured at the label's current width.
    engine::Rect r = rectTransform()->rect();
    return measure_.GetPreferredHeight(m_OutputText, GetGenerationSettings({r.width, 0}));
}

}  // namespace host
