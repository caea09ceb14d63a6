#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 as labels count it: one code point is one character, and each byte that does not start
// a well-formed sequence (a stray continuation byte, a cut, overlong or surrogate sequence, a
// value past U+10FFFF) is one U+FFFD on its own.
class Utf8 {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Replaces `out` with the code points of `text`.
    static void Decode(std::string_view text, std::vector<char32_t>& out);
    // How many characters Decode gives, without storing them.
    static size_t Count(std::string_view text);
    // Code points back to UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
    static std::string Encode(std::u32string_view codePoints);

  private:
    // The length of the well-formed sequence at the start of `text` and its code point; 0 when
    // the first byte does not start one.
    static size_t Next(std::string_view text, char32_t& codePoint);
};

}  // namespace engine
