#include "host/util/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "host/util/Utf16.h"

namespace host {

namespace {

struct Lead {
    size_t length;
    char32_t minimum;  // smaller values would be overlong
    char32_t bits;
};

constexpr Lead kBadLead{0, 0, 0};

Lead ClassifyLead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, lead & 0x1Fu};
    if (lead >= 0xE0 && lead <= 0xEF) return {3, 0x800, lead & 0x0Fu};
    if (lead >= 0xF0 && lead <= 0xF4) return {4, 0x10000, lead & 0x07u};
    return kBadLead;
}

// Code points `first`, `first + stride`, ... (`count` of them) lower to themselves plus `delta`.
struct LowerRun {
    char32_t first;
    uint16_t count;
    int32_t delta;
    uint8_t stride;
};

constexpr LowerRun kLowerRuns[] = {
#include "host/util/Utf8LowerTable.inc"
};

// Leaves every byte from 0x80 up as it is, so it also serves bytes of longer sequences.
constexpr char AsciiLower(unsigned char c) {
    return static_cast<char>(c + (static_cast<unsigned char>(c - 'A') < 26 ? 'a' - 'A' : 0));
}

}  // namespace

Utf8::Decoded Utf8::DecodeAt(std::string_view text, size_t at) {
    auto first = static_cast<unsigned char>(text[at]);
    if (first < 0x80) return {first, 1};
    Lead lead = ClassifyLead(first);
    if (lead.length == 0 || text.size() - at < lead.length) return {kReplacement, 0};
    char32_t codePoint = lead.bits;
    for (size_t k = 1; k < lead.length; ++k) {
        auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {kReplacement, 0};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < lead.minimum || codePoint > 0x10FFFF || Utf16::IsSurrogate(codePoint)) {
        return {kReplacement, 0};
    }
    return {codePoint, lead.length};
}

void Utf8::Append(std::string& out, char32_t cp) {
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

char32_t Utf8::LowerCodePoint(char32_t codePoint) {
    const LowerRun* run =
        std::upper_bound(std::begin(kLowerRuns), std::end(kLowerRuns), codePoint,
                         [](char32_t cp, const LowerRun& r) { return cp < r.first; });
    if (run == std::begin(kLowerRuns)) return codePoint;
    --run;
    char32_t offset = codePoint - run->first;
    if (offset % run->stride != 0 || offset / run->stride >= run->count) return codePoint;
    return static_cast<char32_t>(static_cast<int32_t>(codePoint) + run->delta);
}

std::string Utf8::Lower(std::string_view text) {
    // Paths are nearly always ASCII: one pass without branches, and only text with a byte from
    // 0x80 up is decoded.
    std::string out(text);
    unsigned char any = 0;
    for (char& c : out) {
        auto byte = static_cast<unsigned char>(c);
        any |= byte;
        c = AsciiLower(byte);
    }
    if (any < 0x80) return out;
    size_t at = 0;
    while (static_cast<unsigned char>(text[at]) < 0x80)
        ++at;
    out.resize(at);
    while (at < text.size()) {
        Decoded d = DecodeAt(text, at);
        if (d.length == 0) {
            out.push_back(text[at++]);
        } else if (d.length == 1) {
            out.push_back(AsciiLower(static_cast<unsigned char>(text[at++])));
        } else {
            Append(out, LowerCodePoint(d.codePoint));
            at += d.length;
        }
    }
    return out;
}

}  // namespace host
