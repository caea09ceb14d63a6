#pragma once

#include <string>
#include <string_view>

namespace host {

// The scripts hand over UTF-8 while the text utilities count UTF-16 code units.
class Utf16 {
  public:
    // Each byte that does not belong to a well-formed UTF-8 sequence becomes one U+FFFD.
    static std::u16string FromUtf8(std::string_view utf8);
    // A surrogate without its partner becomes U+FFFD, so the result is always valid UTF-8.
    static std::string ToUtf8(std::u16string_view utf16);

    static bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
    static bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
    static bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
};

}  // namespace host
