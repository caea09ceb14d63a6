/*
 * Reads the JSON text of an index straight into entries, without building a JSON tree. Read steps
 * over a byte order mark, then ReadIndex walks the top-level object and passes its lists to
 * ReadEntries, ReadEntry and ReadFieldValue, which all advance one cursor, p_. ReadObject and
 * ReadArray handle the punctuation and call back for the contents. Entries live in a shared
 * IndexStorage that the returned pointers keep alive. Syntax errors throw at once through NotJson,
 * while JSON of the wrong shape throws ShapeError, which Read passes on after rescanning the text.
 * Names are checked for duplicates last.
 */
#include "host/res/XFatInfoReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "host/res/IndexStorage.h"

#include <nlohmann/json.hpp>

namespace host {

namespace {

// Bytes that may stand unescaped in a JSON string and need no UTF-8 check.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[c] = c != '"' && c != '\\';
    return plain;
}();

// Skips bytes that need no attention in a string, sixteen at a time while it can: most of an
// index's text is strings. The compiler's vector types map to the machine's vector unit.
const char* SkipPlain(const char* p, const char* end) {
    using Bytes = unsigned char __attribute__((vector_size(16)));
    // Whole blocks only, so the load never reads past end; the loop below takes the last bytes one
    // by one.
    while (end - p >= 16) {
        Bytes v;
        std::memcpy(&v, p, 16);
        // All ones in each byte that is a quote, a backslash, a control or a non-ASCII byte.
        auto special = (v == '"') | (v == '\\') | (v < 0x20) | (v >= 0x80);
        uint64_t halves[2];
        std::memcpy(halves, &special, 16);
        if ((halves[0] | halves[1]) != 0) {
            // On a little-endian machine the lowest set bit belongs to the first special byte.
            // With a quote at index 3, the trailing zero count of halves[0] is 24, and 24 / 8
            // gives 3. In the other byte order that count would find the wrong byte, so the block
            // is left to the loop below.
            if constexpr (std::endian::native == std::endian::little) {
                return halves[0] != 0 ? p + std::countr_zero(halves[0]) / 8
                                      : p + 8 + std::countr_zero(halves[1]) / 8;
            }
            break;
        }
        p += 16;
    }
    while (p != end && kPlain[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

// These four are the whitespace JSON allows. std::isspace would also take vertical tabs and form
// feeds, and depends on the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Expects a code point up to 0x10FFFF that is not a surrogate, which ReadEscape makes sure of. For
// example 0xE9 takes the two-byte branch and becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Integer magnitudes are held at this once past every range the index uses.
constexpr uint64_t kPastRange = uint64_t{1} << 32;

// A key as it stands in the text after its opening quote, the name and the closing quote, as two
// words with masks of the bytes that count: a key where the writer puts it costs one compare.
struct QuotedKey {
    uint64_t words[2];
    uint64_t masks[2];
};

}  // namespace

// The keys of entry fields, in the order the writer puts them.
enum class XFatInfoReader::Field : uint8_t {
    // The values double as indexes into kFieldKeys and kQuotedKeys, so both lists must keep the
    // same order.
    Files,
    Dependencies,
    Bundle,
    Checksum,
    Name,
    Location,
    CacheType,
    CompressionType,
    Size,
    // Must directly follow the last real key: FieldNamed turns a failed search, which gives the
    // index one past the table, into this value.
    Other,
};

namespace {

using Field = XFatInfoReader::Field;

// A key may have at most 15 characters, because it must fit with its closing quote into the 16
// bytes of a QuotedKey.
constexpr std::string_view kFieldKeys[] = {"files", "dependencies", "bundle",    "checksum",
                                           "name",  "location",     "cacheType", "compressionType",
                                           "size"};

// These orders are a guess at which key comes next, matching what ToJson writes. A text in another
// order still reads correctly, but through the slower lookup in ReadField.
constexpr Field kCommonFields[] = {Field::Checksum,        Field::Name,
                                   Field::Location,        Field::CacheType,
                                   Field::CompressionType, Field::Size};
constexpr Field kPackFields[] = {
    Field::Files,    Field::Dependencies, Field::Checksum,        Field::Name,
    Field::Location, Field::CacheType,    Field::CompressionType, Field::Size};
constexpr Field kSceneFields[] = {Field::Bundle,   Field::Checksum,  Field::Name,
                                  Field::Location, Field::CacheType, Field::CompressionType,
                                  Field::Size};

const std::array<QuotedKey, std::size(kFieldKeys)> kQuotedKeys = [] {
    std::array<QuotedKey, std::size(kFieldKeys)> quoted{};
    for (size_t f = 0; f < quoted.size(); ++f) {
        unsigned char text[16] = {};
        unsigned char mask[16] = {};
        std::string_view key = kFieldKeys[f];
        std::memcpy(text, key.data(), key.size());
        // The closing quote is part of the comparison, so a longer key with the same beginning
        // doesn't match. For "size" the mask covers five bytes and the other eleven are ignored,
        // whatever the text holds there.
        text[key.size()] = '"';
        std::memset(mask, 0xFF, key.size() + 1);
        std::memcpy(quoted[f].words, text, 16);
        std::memcpy(quoted[f].masks, mask, 16);
    }
    return quoted;
}();

// Not for Field::Other, which has no entry in the table.
std::string_view KeyOf(Field field) {
    return kFieldKeys[static_cast<size_t>(field)];
}

Field FieldNamed(std::string_view key) {
    const auto* at = std::find(std::begin(kFieldKeys), std::end(kFieldKeys), key);
    return static_cast<Field>(at - std::begin(kFieldKeys));
}

template <class T>
std::span<const Field> FieldsOf() {
    if constexpr (std::is_same_v<T, XFat::Pack>) return kPackFields;
    if constexpr (std::is_same_v<T, XFat::Scene>) return kSceneFields;
    return kCommonFields;
}

// A text that is JSON but not an index; reported only once the whole text is known to be JSON.
struct ShapeError : XFat::FormatError {
    using XFat::FormatError::FormatError;
};

// Escapes quotes and control characters for use in an error message. The replace handler
// substitutes invalid UTF-8, where the default one would throw its own exception instead of the
// intended error.
std::string Quoted(std::string_view text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

XFatInfoReader::XFatInfoReader(std::string_view text)
    : storage_(IndexStorage::Create()),
      begin_(text.data()),
      p_(text.data()),
      end_(text.data() + text.size()) {}

std::optional<XFat::Content> XFatInfoReader::Read() {
    // begin_ moves along with p_, so offsets in messages count from after the mark and the rescan
    // below starts there too.
    if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") begin_ = p_ += 3;
    try {
        return ReadIndex();
    } catch (const ShapeError&) {
        // A shape error may be a syntax error seen too early. In "packs":[1,] the 1 is refused as
        // an entry before the stray comma is reached. Going over everything again with SkipValue
        // lets NotJson replace the shape error in such a case; otherwise the first error is
        // rethrown.
        p_ = begin_;
        SkipValue();
        SkipSpace();
        if (!AtEnd()) NotJson("text after the value");
        throw;
    }
}

std::optional<XFat::Content> XFatInfoReader::ReadIndex() {
    SkipSpace();
    std::optional<XFat::Content> content;
    // A bare null is accepted as no index and leaves content empty, which the caller sees as
    // nullopt.
    if (Peek() == 'n') {
        ReadLiteral("null");
    } else if (Peek() != '{') {
        // The value is read to its end first, so that broken text is reported as not JSON rather
        // than as the wrong type.
        SkipValue();
        SkipSpace();
        if (!AtEnd()) NotJson("text after the value");
        NotIndex("the text is not an object");
    } else {
        XFat::XFatInfo& info = content.emplace().info;
        ReadObject([&] { return ReadString(); },
                   [&](std::string_view key) {
                       if (key == "packs") {
                           // Assignment means that the last list wins when a key is repeated, and
                           // a list that is absent stays as it was created.
                           info.packs = ReadEntries<XFat::Pack>("packs");
                       } else if (key == "files") {
                           info.files = ReadEntries<XFat::File>("files");
                       } else if (key == "scenes") {
                           info.scenes = ReadEntries<XFat::Scene>("scenes");
                       } else {
                           SkipValue();
                       }
                   });
    }
    SkipSpace();
    if (!AtEnd()) NotJson("text after the value");
    if (content) {
        // These checks wait until the text has proved complete, and they fill the lookup tables
        // from the same shared entries as the lists.
        CheckNames("packs", content->info.packs, content->packs);
        CheckNames("files", content->info.files, content->files);
        CheckNames("scenes", content->info.scenes, content->scenes);
    }
    return content;
}

void XFatInfoReader::NotJson(std::string_view what) const {
    throw XFat::FormatError("index text is not JSON: " + std::string(what) + " at offset " +
                            std::to_string(p_ - begin_));
}

// Builds the place from list_, item_ and key_, for example packs[2].size, so these must be current
// whenever a value is read. With all of them empty the message carries no place.
void XFatInfoReader::NotIndex(std::string_view what) const {
    std::string where;
    if (!list_.empty()) where = std::string(list_) + "[" + std::to_string(item_) + "]";
    if (!key_.empty()) where += "." + std::string(key_);
    throw ShapeError("index text is not an index: " + (where.empty() ? "" : where + ": ") +
                     std::string(what));
}

inline void XFatInfoReader::SkipSpace() {
    while (p_ != end_ && IsSpace(*p_))
        ++p_;
}

// Spaces stay skipped even when the character doesn't match, so an offset reported next points at
// the offending byte.
inline bool XFatInfoReader::Consume(char c) {
    SkipSpace();
    if (AtEnd() || *p_ != c) return false;
    ++p_;
    return true;
}

inline void XFatInfoReader::Expect(char c) {
    if (!Consume(c)) [[unlikely]]
        NotExpected(c);
}

void XFatInfoReader::NotExpected(char c) const {
    NotJson(std::string("expected '") + c + "'");
}

// The view points into the text if the string is plain, and otherwise into decoded_, where the
// next string that needs decoding overwrites it. Callers must use or copy it before reading on. p_
// must already be at the quote, as spaces are not skipped here.
std::string_view XFatInfoReader::ReadString() {
    if (Peek() != '"') NotJson("expected a string");
    const char* start = ++p_;
    p_ = SkipPlain(p_, end_);
    if (p_ != end_ && *p_ == '"') return {start, static_cast<size_t>(p_++ - start)};
    return ReadEscapedString(start);
}

std::string_view XFatInfoReader::ReadEscapedString(const char* start) {
    // Takes over the plain bytes already passed. p_ stands at the first byte that needs attention,
    // or at the end if the string was never closed.
    decoded_.assign(start, p_);
    for (;;) {
        if (AtEnd()) NotJson("unterminated string");
        auto c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            ++p_;
            return decoded_;
        }
        if (c == '\\') {
            ReadEscape();
        } else if (c < 0x20) {
            NotJson("control character in a string");
        } else if (c < 0x80) {
            decoded_ += static_cast<char>(c);
            ++p_;
        } else {
            ReadUtf8Sequence();
        }
    }
}

void XFatInfoReader::ReadEscape() {
    ++p_;
    if (AtEnd()) NotJson("unterminated string");
    char c = *p_++;
    switch (c) {
        case '"':
            decoded_ += '"';
            return;
        case '\\':
            decoded_ += '\\';
            return;
        case '/':
            decoded_ += '/';
            return;
        case 'b':
            decoded_ += '\b';
            return;
        case 'f':
            decoded_ += '\f';
            return;
        case 'n':
            decoded_ += '\n';
            return;
        case 'r':
            decoded_ += '\r';
            return;
        case 't':
            decoded_ += '\t';
            return;
        case 'u':
            break;
        default:
            // Steps back so that the reported offset is that of the wrong letter.
            --p_;
            NotJson("bad escape");
    }
    uint32_t code = ReadHex4();
    // A low half is valid only straight after a high one, and the branch below consumes both
    // together, so one met here stands alone.
    if (code >= 0xDC00 && code <= 0xDFFF) NotJson("lone low surrogate");
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') NotJson("lone high surrogate");
        p_ += 2;
        uint32_t low = ReadHex4();
        if (low < 0xDC00 || low > 0xDFFF) NotJson("lone high surrogate");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(decoded_, code);
}

// p_ advances with each digit, so an error points at the bad one, and on success it stands just
// after the fourth.
uint32_t XFatInfoReader::ReadHex4() {
    if (end_ - p_ < 4) NotJson("short \\u escape");
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
        char c = *p_;
        uint32_t digit = c >= '0' && c <= '9'   ? static_cast<uint32_t>(c - '0')
                         : c >= 'a' && c <= 'f' ? static_cast<uint32_t>(c - 'a' + 10)
                         : c >= 'A' && c <= 'F' ? static_cast<uint32_t>(c - 'A' + 10)
                                                : 16;
        if (digit == 16) NotJson("bad \\u escape");
        code = code * 16 + digit;
    }
    return code;
}

void XFatInfoReader::ReadUtf8Sequence() {
    auto byte = [&](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    unsigned char lead = byte(0);
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would go past U+10FFFF,
    // so they get length 0 like a stray continuation byte.
    int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                 : lead >= 0xE0 && lead <= 0xEF ? 3
                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                : 0;
    // The length must be checked before the bytes after the lead are looked at, or a sequence cut
    // off by the end of the text would be read past it.
    if (length == 0 || end_ - p_ < length) NotJson("invalid UTF-8");
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(1) < low || byte(1) > high) NotJson("invalid UTF-8");
    for (int i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) NotJson("invalid UTF-8");
    }
    decoded_.append(p_, static_cast<size_t>(length));
    p_ += length;
}

// What follows the literal isn't checked here. In nullx the x is refused by the caller, which
// expects a comma, a closing bracket or the end.
void XFatInfoReader::ReadLiteral(std::string_view literal) {
    if (static_cast<size_t>(end_ - p_) < literal.size() ||
        std::string_view(p_, literal.size()) != literal) {
        NotJson("unexpected character");
    }
    p_ += literal.size();
}

XFatInfoReader::Number XFatInfoReader::ReadNumber() {
    Number number;
    number.negative = Peek() == '-' && !AtEnd();
    if (number.negative) ++p_;
    // JSON allows no digits after a leading zero. Of 012 just the 0 is taken, and the caller then
    // fails on the 1.
    if (Peek() == '0' && !AtEnd()) {
        ++p_;
    } else if (IsDigit(Peek())) {
        while (IsDigit(Peek())) {
            uint64_t digit = static_cast<uint64_t>(*p_++ - '0');
            // Clamping at each step keeps a number of any length from overflowing: the largest
            // product is ten times 2^32 plus 9, far within 64 bits. A clamped value stays clamped
            // and fails both range checks.
            number.magnitude = std::min(number.magnitude * 10 + digit, kPastRange);
        }
    } else {
        NotJson("bad number");
    }
    if (Peek() == '.') {
        ++p_;
        if (!IsDigit(Peek())) NotJson("bad number");
        while (IsDigit(Peek()))
            ++p_;
        // The digits are checked but their value is dropped. 1.0 and 1e3 are therefore valid when
        // skipped, yet refused where the index needs an integer.
        number.integral = false;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        ++p_;
        if (Peek() == '+' || Peek() == '-') ++p_;
        if (!IsDigit(Peek())) NotJson("bad number");
        while (IsDigit(Peek()))
            ++p_;
        number.integral = false;
    }
    return number;
}

// Checks and passes one value of any kind without recursion. closers_ holds the bracket that ends
// each open container, so deep nesting uses heap memory and not the call stack. For {"a":[1,2]} it
// grows to } and ], and after the 2 both are popped in turn, which ends the loop. Strings passed
// on the way may overwrite decoded_.
void XFatInfoReader::SkipValue() {
    closers_.clear();
    for (;;) {
        SkipSpace();
        bool opened = false;
        switch (Peek()) {
            case '{':
            case '[':
                closers_.push_back(*p_ == '{' ? '}' : ']');
                ++p_;
                opened = true;
                break;
            case '"':
                ReadString();
                break;
            case 't':
                ReadLiteral("true");
                break;
            case 'f':
                ReadLiteral("false");
                break;
            case 'n':
                ReadLiteral("null");
                break;
            default: {
                if (Peek() != '-' && !IsDigit(Peek())) NotJson("unexpected character");
                ReadNumber();
            }
        }
        // After an opening bracket: either it closes at once or a member follows.
        if (opened) {
            // An empty container is a finished value, so control falls through to the loop that
            // handles what comes after one.
            if (Consume(closers_.back())) {
                closers_.pop_back();
            } else {
                if (closers_.back() == '}') {
                    SkipSpace();
                    ReadString();
                    Expect(':');
                }
                continue;
            }
        }
        // After a value: close as many containers as end here, then go on with the next member.
        for (;;) {
            if (closers_.empty()) return;
            if (Consume(closers_.back())) {
                closers_.pop_back();
                continue;
            }
            Expect(',');
            // In an object the next key and colon are read here, leaving the outer loop to see
            // nothing but values. A comma before a closing bracket fails, since a key or value
            // must follow it.
            if (closers_.back() == '}') {
                SkipSpace();
                ReadString();
                Expect(':');
            }
            break;
        }
    }
}

// onKey is called with p_ at the first byte of the value and must consume exactly that value. The
// key may be a view into decoded_, so onKey has to be done with it before it reads a string.
template <class ReadKey, class OnKey>
void XFatInfoReader::ReadObject(ReadKey readKey, OnKey onKey) {
    Expect('{');
    if (Consume('}')) return;
    do {
        SkipSpace();
        auto key = readKey();
        Expect(':');
        SkipSpace();
        onKey(key);
    } while (Consume(','));
    Expect('}');
}

// onItem is called at the first byte of each item and must consume it whole. After a trailing
// comma it is called at the bracket and has to refuse that.
template <class OnItem>
void XFatInfoReader::ReadArray(OnItem onItem) {
    Expect('[');
    if (Consume(']')) return;
    do {
        SkipSpace();
        onItem();
    } while (Consume(','));
    Expect(']');
}

uint32_t XFatInfoReader::ReadUnsigned() {
    // Looking at the first byte before parsing makes a string or true in this place a shape error,
    // where ReadNumber would call the text not JSON.
    if (Peek() != '-' && !IsDigit(Peek())) NotIndex("expected an unsigned 32-bit integer");
    Number number = ReadNumber();
    if (!number.integral) NotIndex("expected an unsigned 32-bit integer");
    // -0 passes as 0, while every other negative number is refused.
    if (number.magnitude > std::numeric_limits<uint32_t>::max() ||
        (number.negative && number.magnitude != 0)) {
        NotIndex("number out of the unsigned 32-bit range");
    }
    return static_cast<uint32_t>(number.magnitude);
}

int32_t XFatInfoReader::ReadSigned() {
    if (Peek() != '-' && !IsDigit(Peek())) NotIndex("expected a 32-bit integer");
    Number number = ReadNumber();
    if (!number.integral) NotIndex("expected a 32-bit integer");
    // The negative side reaches one further: -2147483648 is accepted and 2147483648 is not. The
    // sign is applied in 64 bits, since that lowest value has no positive counterpart in 32.
    uint64_t limit = number.negative ? uint64_t{1} << 31 : std::numeric_limits<int32_t>::max();
    if (number.magnitude > limit) NotIndex("number out of the 32-bit range");
    auto magnitude = static_cast<int64_t>(number.magnitude);
    return static_cast<int32_t>(number.negative ? -magnitude : magnitude);
}

std::string XFatInfoReader::ReadName() {
    if (Peek() != '"') NotIndex("expected a string");
    return std::string(ReadString());
}

NameList XFatInfoReader::ReadNames() {
    if (Peek() != '[') NotIndex("expected an array of strings");
    // The two buffers are shared by all name lists, so they must be emptied before each one; the
    // storage then makes the NameList from them.
    listChars_.clear();
    listEnds_.clear();
    ReadArray([&] {
        if (Peek() != '"') NotIndex("expected an array of strings");
        NameList::Append(listChars_, listEnds_, ReadString());
    });
    return storage_->Names(listChars_, listEnds_);
}

template <class T>
std::vector<std::shared_ptr<const T>> XFatInfoReader::ReadEntries(std::string_view list) {
    if (Peek() != '[') NotIndex("expected an array of entries");
    list_ = list;
    key_ = {};
    std::vector<std::shared_ptr<const T>> entries;
    item_ = 0;
    ReadArray([&] {
        entries.push_back(ReadEntry<T>());
        // Counted up after the entry is read, so an error inside it names its own zero-based
        // position.
        ++item_;
    });
    // Cleared so that a later error outside the list isn't placed in its last entry.
    list_ = {};
    key_ = {};
    return entries;
}

template <class T>
std::shared_ptr<const T> XFatInfoReader::ReadEntry() {
    if (Peek() != '{') NotIndex("expected an object");
    // The address is kept in the returned pointer, so the storage must not move an entry when it
    // adds more.
    T& entry = storage_->NewEntry<T>();
    size_t next = 0;
    ReadObject([&] { return ReadField(FieldsOf<T>(), next); },
               [&](Field field) { ReadFieldValue(entry, field); });
    // The check runs after the whole object, so it also covers an entry without a name and uses
    // the last value if the key is repeated. Setting key_ again makes the message point at the
    // name and not at the last field read.
    key_ = "name";
    if (!XFat::IsSafeName(entry.name)) NotIndex("unsafe name " + Quoted(entry.name));
    key_ = {};
    // Shares ownership of the whole storage while pointing at one entry, so holding any single
    // entry keeps all of them in memory.
    return std::shared_ptr<const T>(storage_, &entry);
}

// Tries the expected key first and falls back to reading and looking up whatever is there. next
// then resumes after the key found: in a file entry that begins with name, it becomes 2 and
// location is tried next. Keys that don't belong to this kind leave it unchanged.
XFatInfoReader::Field XFatInfoReader::ReadField(std::span<const Field> order, size_t& next) {
    if (next < order.size() && ConsumeKey(order[next])) {
        key_ = KeyOf(order[next]);
        return order[next++];
    }
    std::string_view key = ReadString();
    SetKey(key);
    Field field = FieldNamed(key);
    auto at = std::find(order.begin(), order.end(), field);
    if (at != order.end()) next = static_cast<size_t>(at - order.begin()) + 1;
    return field;
}

bool XFatInfoReader::ConsumeKey(Field field) {
    const QuotedKey& quoted = kQuotedKeys[static_cast<size_t>(field)];
    // The opening quote and the 16 bytes loaded after it must lie within the text. Closer to the
    // end ReadField takes its slower path, with the same result.
    if (end_ - p_ < 17 || *p_ != '"') return false;
    uint64_t words[2];
    std::memcpy(words, p_ + 1, 16);
    if ((((words[0] ^ quoted.words[0]) & quoted.masks[0]) |
         ((words[1] ^ quoted.words[1]) & quoted.masks[1])) != 0) {
        return false;
    }
    // The 2 stands for the quotes on both sides.
    p_ += KeyOf(field).size() + 2;
    return true;
}

void XFatInfoReader::SetKey(std::string_view key) {
    // A decoded key lives in decoded_, which reading the value may overwrite.
    if (key.data() == decoded_.data()) key = keyStore_.assign(key);
    key_ = key;
}

template <class T>
void XFatInfoReader::ReadFieldValue(T& entry, Field field) {
    switch (field) {
        case Field::Checksum:
            entry.checksum = ReadUnsigned();
            return;
        case Field::Name:
            entry.name = ReadName();
            return;
        case Field::Location:
            entry.location = static_cast<XFat::Location>(ReadSigned());
            return;
        case Field::CacheType:
            entry.cacheType = static_cast<XFat::CacheType>(ReadSigned());
            return;
        case Field::CompressionType:
            entry.compressionType = static_cast<XFat::CompressionType>(ReadSigned());
            return;
        case Field::Size:
            entry.size = ReadUnsigned();
            return;
        case Field::Files:
        case Field::Dependencies:
            // The member exists in packs alone, so the branch must be dropped at compile time for
            // other kinds. There the key counts as unknown and its value is skipped.
            if constexpr (std::is_same_v<T, XFat::Pack>) {
                (field == Field::Files ? entry.files : entry.dependencies) = ReadNames();
                return;
            }
            break;
        case Field::Bundle:
            if constexpr (std::is_same_v<T, XFat::Scene>) {
                entry.bundle = ReadName();
                return;
            }
            break;
        case Field::Other:
            break;
    }
    SkipValue();
}

// Names must be unique within one list, but a pack and a file may share one. The place is written
// out here because list_ has been cleared by now.
template <class T>
void XFatInfoReader::CheckNames(std::string_view list,
                                const std::vector<std::shared_ptr<const T>>& entries,
                                XFat::Table<T>& table) const {
    table.Reserve(entries.size());
    for (const auto& entry : entries) {
        if (!table.Insert(entry).second) {
            throw ShapeError("index text is not an index: " + std::string(list) + ": name " +
                             Quoted(entry->name) + " occurs twice");
        }
    }
}

}  // namespace host
