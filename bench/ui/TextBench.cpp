// The mesh of a 2,000-character label on a canvas (decoding, rich-text tags, line breaking,
// alignment and four vertices per character into the label's vertex helper, with its glyphs in
// the atlas from earlier builds) against
// FreeType's glyph lookups for the same characters alone: FT_Get_Char_Index and FT_Load_Glyph
// at the label's size, what any layout needs per character before it can place one.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VertexHelper.h"
#include "util/BaselineReporter.h"

namespace {

constexpr int kSize = 20;

// Words of a game's dialogue with a little markup, 2,000 characters in all.
std::string LabelText() {
    const std::string words[] = {
        "The",     "tower",  "<b>fires</b>", "at",    "every",
        "enemy",   "within", "range,",       "and",   "<color=#ffcc00>gold</color>",
        "drops",   "when",   "they",         "fall.", "Über",
        "schnell!"};
    std::string text;
    for (size_t i = 0; engine::Utf8::Count(text) < 2000; ++i) {
        text += words[i % std::size(words)];
        text += i % 11 == 10 ? "\n" : " ";
    }
    while (engine::Utf8::Count(text) > 2000)
        text.pop_back();
    return text;
}

// A label whose mesh build the benchmark calls directly.
class Label : public engine::Text {
  public:
    void Build(engine::VertexHelper& mesh) { OnPopulateMesh(mesh); }
};

void BM_LabelMesh(benchmark::State& state) {
    engine::Engine engine;
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* object = engine::GameObject::Create("label");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->SetSizeDelta({600, 4000});
    auto* label = object->AddComponent<Label>();
    label->SetFontSize(kSize);
    label->SetText(LabelText());
    engine::VertexHelper mesh;
    label->Build(mesh);
    for (auto _ : state) {
        label->Build(mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.currentVertCount());
}
BENCHMARK(BM_LabelMesh)->Unit(benchmark::kMicrosecond);

void BM_FreeTypeLookups(benchmark::State& state) {
    std::ifstream in(std::string(engine::Font::kDefaultPath), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FT_Library library;
    FT_Face face;
    FT_Init_FreeType(&library);
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                       static_cast<FT_Long>(bytes.size()), 0, &face);
    FT_Set_Pixel_Sizes(face, 0, kSize);
    std::vector<char32_t> codePoints;
    engine::Utf8::Decode(LabelText(), codePoints);
    for (auto _ : state) {
        FT_Pos advance = 0;
        for (char32_t c : codePoints) {
            FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_DEFAULT);
            advance += face->glyph->advance.x;
        }
        benchmark::DoNotOptimize(advance);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBaseline(argc, argv, "BM_LabelMesh", "BM_FreeTypeLookups");
}
