// Font files: whatever FreeType accepts as a scalable font rasterises glyphs into the atlas,
// including ones it lacks, at several sizes and styles, and lays a text out with four vertices
// per character.
#include <cstdlib>

#include "MediaFuzz.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::Font::RegisterAssetKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto font = engine::AssetCast<engine::Font>(fuzz::DecodeMedia("font.ttf", data, size));
    if (!font) return 0;
    for (int pixels : {1, 13, 64}) {
        for (char32_t c : {U'A', U' ', U'\x4E2D', char32_t{0xF0000}}) {
            font->GetGlyph(c, pixels, engine::FontStyle::BoldAndItalic);
        }
        font->LineMetrics(pixels);
    }
    engine::TextGenerationSettings settings;
    settings.font = font;
    settings.generationExtents = {200, 100};
    settings.verticalOverflow = engine::VerticalWrapMode::Overflow;
    const char text[] = "Wave <b>AV</b> \xe4\xb8\xad\n\xff";
    engine::TextGenerator generator;
    generator.Populate(text, settings);
    if (generator.vertices().size() != 4 * generator.characterCount()) std::abort();
    return 0;
}
