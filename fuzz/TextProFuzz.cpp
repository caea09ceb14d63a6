// Rich text of any content through the link rewriting, the image pairing and the mesh edits.
// The first byte picks the settings (rich text, wrap, truncation, best fit); the rest is the
// label's text. Links must index whole characters of the drawn mesh, and every mesh has four
// vertices per character of the rewritten text unless truncation drops lines.
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VertexHelper.h"
#include "host/ui/TextPro.h"
#include "support/FuzzInput.h"

namespace {

class Label : public host::TextPro {
  public:
    void Build(engine::VertexHelper& mesh) { OnPopulateMesh(mesh); }
};

struct World {
    engine::Engine engine;
    Label* label = nullptr;

    World() {
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        auto* object = engine::GameObject::Create("label");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(canvas->transform(), false);
        rect->SetSizeDelta({160, 90});
        label = object->AddComponent<Label>();
        label->SetFontSize(16);
        host::TextPro::funLoadSprite = [](std::string) { return nullptr; };
    }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (!engine::Font::Default()) std::abort();
    static World world;
    Label& label = *world.label;
    uint8_t flags = data[0];
    label.SetSupportRichText((flags & 1) != 0);
    label.SetHorizontalOverflow((flags & 2) ? engine::HorizontalWrapMode::Overflow
                                            : engine::HorizontalWrapMode::Wrap);
    bool truncate = (flags & 4) == 0;
    label.SetVerticalOverflow(truncate ? engine::VerticalWrapMode::Truncate
                                       : engine::VerticalWrapMode::Overflow);
    label.SetResizeTextForBestFit((flags & 8) != 0);
    label.linkColor = engine::Color((flags >> 4) / 15.0f, 1, 0, 1);
    label.SetText(std::string(fuzz::Text(data + 1, size - 1)));

    engine::VertexHelper mesh;
    label.Build(mesh);
    auto vertices = static_cast<size_t>(mesh.currentVertCount());
    size_t characters = engine::Utf8::Count(label.outputText());
    Check(vertices % 4 == 0 && vertices <= 4 * characters);
    Check(truncate || vertices == 4 * characters);
    for (const host::TextPro::HrefInfo& link : label.hrefInfos()) {
        Check(link.startIndex % 4 == 0 && link.endIndex % 4 == 3);
        Check(link.startIndex <= link.endIndex + 1);
        Check(static_cast<size_t>(link.endIndex) < 4 * characters);
        Check(link.boxes.empty() == (static_cast<size_t>(link.startIndex) >= vertices));
    }
    engine::PointerEventData click;
    for (const host::TextPro::HrefInfo& link : label.hrefInfos()) {
        for (const engine::Rect& box : link.boxes) {
            click.position = box.center();
            label.OnPointerClick(click);
        }
    }
    return 0;
}
