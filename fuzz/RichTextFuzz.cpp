// Label text of any content: the rich-text tags, the UTF-8 decoder and the layout. The first
// byte picks the settings (rich text, wrap, truncation, anchor, best fit); the rest is the
// text. Every character gives four vertices unless truncation drops its line.
#include <cstdlib>

#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/Utf8.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const auto font = engine::Font::Default();
    if (!font) std::abort();
    uint8_t flags = data[0];
    std::string_view text = fuzz::Text(data + 1, size - 1);
    engine::TextGenerationSettings settings;
    settings.font = font;
    settings.fontSize = 16;
    settings.generationExtents = {160, 90};
    settings.richText = (flags & 1) != 0;
    settings.horizontalOverflow =
        (flags & 2) ? engine::HorizontalWrapMode::Overflow : engine::HorizontalWrapMode::Wrap;
    bool truncate = (flags & 4) == 0;
    settings.verticalOverflow =
        truncate ? engine::VerticalWrapMode::Truncate : engine::VerticalWrapMode::Overflow;
    settings.resizeTextForBestFit = (flags & 8) != 0;
    settings.textAnchor = static_cast<engine::TextAnchor>((flags >> 4) % 9);
    engine::TextGenerator generator;
    generator.Populate(text, settings);
    size_t characters = engine::Utf8::Count(text);
    size_t vertices = generator.vertices().size();
    if (generator.characterCount() != characters || vertices % 4 != 0 ||
        vertices > 4 * characters || (!truncate && vertices != 4 * characters)) {
        std::abort();
    }
    generator.GetPreferredWidth(text, settings);
    generator.GetPreferredHeight(text, settings);
    return 0;
}
