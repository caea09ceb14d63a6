#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// UTF-8 text: one sequence decoded, one code point encoded, and lower case.
class Utf8 {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    struct Decoded {
        char32_t codePoint;  // kReplacement when `length` is 0
        size_t length;       // 0 when the byte at the position starts no well-formed sequence
    };

    // The sequence that starts at `at` (less than the size). Overlong forms, encoded surrogates
    // and values past U+10FFFF are not well-formed.
    static Decoded DecodeAt(std::string_view text, size_t at);
    static void Append(std::string& out, char32_t codePoint);

    // Unicode's simple lower-case mapping, one code point to one ("İ" gives "i"), the same on
    // every machine whatever the locale. A byte that belongs to no well-formed sequence is kept
    // as it is: lowering never fails and lowering again changes nothing. Resource paths are
    // looked up, and checked when packs are built, in this form.
    static std::string Lower(std::string_view text);
    static char32_t LowerCodePoint(char32_t codePoint);
};

}  // namespace host
