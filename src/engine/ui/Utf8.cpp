/*
 * Converts between UTF-8 bytes and code points. Decode and Count walk the text the same way
 * through Next, which validates one sequence at a time, so the two agree on the number of
 * characters. When Next reports 0, both step over a single byte and try again from the following
 * one. Encode goes the other way and replaces values that UTF-8 cannot carry.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Continuation bytes have the form 10xxxxxx, 0x80 to 0xBF.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

// `text` must not be empty, since its first byte is read unchecked; both callers test that in
// their loops. On a 0 return `codePoint` is left untouched.
size_t Utf8::Next(std::string_view text, char32_t& codePoint) {
    auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length;
    char32_t value;
    // The lowest value that needs this length; anything below it is an overlong form. The bytes C0
    // 80 decode to 0, under 0x80, and are refused.
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) return 0;
        // Each continuation byte adds six bits: for C3 A9, 3 becomes 0xC0, then 0xC0 | 0x29 gives
        // 0xE9.
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

void Utf8::Decode(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    // Each step consumes at least one byte, so the byte count is an upper bound and push_back
    // never reallocates.
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t codePoint = kReplacement;
        size_t length = Next(text, codePoint);
        out.push_back(length ? codePoint : kReplacement);
        // Skipping one byte, not the length the lead byte announced, keeps valid text after a cut
        // sequence: E2 82 41 gives two replacements and then 'A'.
        text.remove_prefix(length ? length : 1);
    }
}

size_t Utf8::Count(std::string_view text) {
    size_t count = 0;
    while (!text.empty()) {
        char32_t codePoint;
        size_t length = Next(text, codePoint);
        text.remove_prefix(length ? length : 1);
        ++count;
    }
    return count;
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        // Replaced before the length is chosen, so U+FFFD itself goes out through the three-byte
        // branch.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // For U+20AC the three bytes come out as E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace engine
