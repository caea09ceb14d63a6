// Rich text on a 2,000-character text with 50 links and 20 inline images: the rewriting, the
// image pairing and the mesh edits on top of the label's mesh, against the plain label building
// the same rewritten text. Aim: within 1.5x.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VertexHelper.h"
#include "host/ui/TextPro.h"
#include "util/BaselineReporter.h"

namespace {

// RichText makes one string of words, links and image tags that both benchmarks start from. The
// first rebuilds a Rich label's mesh from it; the second lets a Rich label rewrite it once, then
// times a Plain label on that output, so the ratio isolates the work on top of plain layout. Icon
// supplies sprites through a static hook that is set before any text is given. No frame runs, so
// the loops time direct Build calls.
constexpr int kSize = 20;

// Dialogue with a link every 40 characters and an image every 90, 2,000 characters in all.
std::string RichText() {
    const std::string words[] = {"The",    "tower", "fires", "at",    "every", "enemy",
                                 "within", "range", "and",   "drops", "Über",  "gold."};
    std::string text;
    int links = 0, images = 0;
    for (size_t i = 0; engine::Utf8::Count(text) < 2000; ++i) {
        size_t count = engine::Utf8::Count(text);
        // Thresholds count from the start of the text, so a late tag does not push back the later
        // ones. Link 0 goes in at 0 and takes 20 characters, image 0 follows at 20 and takes 33,
        // and link 1, due at 40, lands at 53.
        if (links < 50 && count >= 40u * static_cast<size_t>(links)) {
            text += "<a href=l" + std::to_string(links++) + ">shop</a> ";
        } else if (images < 20 && count >= 90u * static_cast<size_t>(images)) {
            // The images cycle through four names, i0 to i3, so Icon needs just four sprites.
            text += "<quad name=i" + std::to_string(images++ % 4) + " size=20 width=1 /> ";
        } else {
            text += words[i % std::size(words)];
            text += i % 13 == 12 ? "\n" : " ";
        }
    }
    return text;
}

std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> icons;
    // A reference into the map, so the sprite made below stays cached for later calls and for the
    // other benchmark.
    auto& sprite = icons[name];
    if (!sprite) {
        auto texture = std::make_shared<engine::Texture2D>(8, 8, std::vector<std::byte>(8 * 8 * 4));
        sprite = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 8, 8));
        sprite->SetName(name);
    }
    return sprite;
}

// Labels whose mesh build the benchmarks call directly.
class Plain : public engine::Text {
  public:
    void Build(engine::VertexHelper& mesh) { OnPopulateMesh(mesh); }
};

class Rich : public host::TextPro {
  public:
    void Build(engine::VertexHelper& mesh) { OnPopulateMesh(mesh); }
};

// Gives both kinds of label the same box and font size, so their lines break at the same width.
template <class T>
T* Make(engine::Canvas& canvas) {
    auto* object = engine::GameObject::Create("label");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas.transform(), false);
    rect->SetSizeDelta({600, 4000});
    auto* label = object->AddComponent<T>();
    label->SetFontSize(kSize);
    return label;
}

void BM_TextProRewriteAndMesh(benchmark::State& state) {
    engine::Engine engine;
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    host::TextPro::funLoadSprite = &Icon;
    auto* label = Make<Rich>(*canvas);
    label->SetText(RichText());
    engine::VertexHelper mesh;
    label->Build(mesh);
    for (auto _ : state) {
        // Runs before each build, so its own cost is part of the figure.
        label->SetVerticesDirty();
        label->Build(mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["links"] = static_cast<double>(label->hrefInfos().size());
    state.counters["images"] = static_cast<double>(label->imagesPool().size());
    state.counters["characters"] = static_cast<double>(engine::Utf8::Count(label->text()));
    // The hook is static and would otherwise stay set after this benchmark returns.
    host::TextPro::funLoadSprite = nullptr;
}
BENCHMARK(BM_TextProRewriteAndMesh)->Unit(benchmark::kMicrosecond);

void BM_PlainLabelOfTheOutputText(benchmark::State& state) {
    engine::Engine engine;
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    host::TextPro::funLoadSprite = &Icon;
    auto* rich = Make<Rich>(*canvas);
    rich->SetText(RichText());
    auto* label = Make<Plain>(*canvas);
    label->SetText(rich->outputText());
    host::TextPro::funLoadSprite = nullptr;
    engine::VertexHelper mesh;
    label->Build(mesh);
    for (auto _ : state) {
        label->Build(mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.currentVertCount());
}
// Keep the unit equal to the other benchmark's: the reporter divides times already expressed in
// each one's own unit.
BENCHMARK(BM_PlainLabelOfTheOutputText)->Unit(benchmark::kMicrosecond);

}  // namespace

// The names must match the benchmark functions, because the reporter looks times up by them and
// prints no ratio when either is absent, as when a filter runs just one.
int main(int argc, char** argv) {
    return RunAgainstBaseline(argc, argv, "BM_TextProRewriteAndMesh",
                              "BM_PlainLabelOfTheOutputText");
}
