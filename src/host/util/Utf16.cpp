/*
 * Converts text between UTF-8 and UTF-16 without failing: malformed input turns into U+FFFD.
 * FromUtf8 walks the bytes with DecodeAt, which uses ClassifyLead to learn a sequence's length and
 * limits, and splits large code points into surrogate pairs. ToUtf8 joins the pairs again and
 * writes each code point with AppendUtf8.
 */
#include "host/util/Utf16.h"

namespace host {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    size_t length;  // 0 when the byte at the position starts no well-formed sequence
};

// What a lead byte says about its sequence: the total length in bytes, the smallest code point
// allowed at that length, and the payload bits of the lead itself.
struct Lead {
    size_t length;
    char32_t minimum;  // smaller values would be overlong
    char32_t bits;
};

constexpr Lead kBadLead{0, 0, 0};

// 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and 0xF5
// upwards would pass U+10FFFF, so none of them can lead.
Lead ClassifyLead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, lead & 0x1Fu};
    if (lead >= 0xE0 && lead <= 0xEF) return {3, 0x800, lead & 0x0Fu};
    if (lead >= 0xF0 && lead <= 0xF4) return {4, 0x10000, lead & 0x07u};
    return kBadLead;
}

// Needs i < s.size(). E2 82 AC starts with bits 0x2, grows to 0x82 and ends as 0x20AC with length
// 3.
Decoded DecodeAt(std::string_view s, size_t i) {
    auto first = static_cast<unsigned char>(s[i]);
    if (first < 0x80) return {first, 1};
    Lead lead = ClassifyLead(first);
    // The length check keeps the loop below from reading past the end when the text is cut off
    // inside a sequence.
    if (lead.length == 0 || s.size() - i < lead.length) return {kReplacement, 0};
    char32_t codePoint = lead.bits;
    for (size_t k = 1; k < lead.length; ++k) {
        auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return {kReplacement, 0};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Encoded surrogates and values past U+10FFFF are not well-formed either.
    if (codePoint < lead.minimum || codePoint > 0x10FFFF || Utf16::IsSurrogate(codePoint)) {
        return {kReplacement, 0};
    }
    return {codePoint, lead.length};
}

// Expects cp to be no surrogate and at most U+10FFFF; ToUtf8 sees to both.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for every input: one to three bytes give one unit, four bytes give two, and a bad
    // byte gives one.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        Decoded d = DecodeAt(utf8, i);
        // Stepping a single byte after a failure lets a valid character right behind the bad byte
        // still be decoded.
        i += d.length == 0 ? 1 : d.length;
        if (d.codePoint < 0x10000) {
            out.push_back(static_cast<char16_t>(d.codePoint));
        } else {
            // U+1F600 leaves 0xF600: the upper ten bits 0x3D give 0xD83D, the lower ten 0x200 give
            // 0xDE00.
            char32_t v = d.codePoint - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Just a starting size, as one unit can take up to three bytes.
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            // The ++i consumes the low half, so the loop does not meet it again as a lone
            // surrogate.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
        } else {
            AppendUtf8(out, IsSurrogate(unit) ? kReplacement : unit);
        }
    }
    return out;
}

}  // namespace host
