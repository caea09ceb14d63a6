#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/res/XFat.h"

namespace host {

class IndexStorage;

// Reads index text straight into the records in one pass. The index is the largest text the
// host reads at start-up, so it is not built as a JSON tree first. The reader accepts exactly
// JSON (RFC 8259, UTF-8) and rejects, as XFat::FormatError, anything else and anything not
// shaped like an index.
//
// A reader on simdjson's On-Demand API, with the walk of every value that rejecting all that is
// not JSON takes, was measured on the benchmark's 10 MB index and not kept: reading took 12.8 ms
// against 7.4 ms here, and XFat::Initialize 21.1 ms against 12.0 ms (6.6x a bare simdjson parse
// of 3.2 ms, against 3.8x; resident memory 1.82x the file for both). Its walk also recurses,
// so it needs a depth bound that JSON does not have.
class XFatInfoReader {
  public:
    explicit XFatInfoReader(std::string_view text);

    // None for the JSON literal null.
    std::optional<XFat::Content> Read();

    // The keys of entry fields.
    enum class Field : uint8_t;

  private:
    std::optional<XFat::Content> ReadIndex();
    [[noreturn]] void NotJson(std::string_view what) const;
    [[noreturn]] void NotIndex(std::string_view what) const;

    [[noreturn, gnu::cold, gnu::noinline]] void NotExpected(char c) const;

    // The tokens between values: small and called for every one, so they are inlined.
    void SkipSpace();
    bool Consume(char c);
    void Expect(char c);
    bool AtEnd() const { return p_ == end_; }
    char Peek() const { return AtEnd() ? '\0' : *p_; }

    std::string_view ReadString();
    std::string_view ReadEscapedString(const char* start);
    void ReadEscape();
    uint32_t ReadHex4();
    void ReadUtf8Sequence();
    void ReadLiteral(std::string_view literal);
    // A number token: its sign and whether it is an integer (no fraction or exponent), and then
    // its magnitude, held at a bound past every range the index uses.
    struct Number {
        bool negative = false;
        bool integral = true;
        uint64_t magnitude = 0;
    };
    Number ReadNumber();
    void SkipValue();

    // `readKey` reads a member's key, `onKey` its value.
    template <class ReadKey, class OnKey>
    void ReadObject(ReadKey readKey, OnKey onKey);
    template <class OnItem>
    void ReadArray(OnItem onItem);

    uint32_t ReadUnsigned();
    int32_t ReadSigned();
    std::string ReadName();
    NameList ReadNames();
    template <class T>
    std::vector<std::shared_ptr<const T>> ReadEntries(std::string_view list);
    template <class T>
    std::shared_ptr<const T> ReadEntry();

    // The key of an entry's member: first tried as the one the writer puts after the last
    // (`next` in `order`), then read and looked up.
    Field ReadField(std::span<const Field> order, size_t& next);
    bool ConsumeKey(Field field);
    void SetKey(std::string_view key);
    template <class T>
    void ReadFieldValue(T& entry, Field field);
    // Enters the entries in `table`; a repeated name is an error.
    template <class T>
    void CheckNames(std::string_view list, const std::vector<std::shared_ptr<const T>>& entries,
                    XFat::Table<T>& table) const;

    // Holds the entries read; each of them shares its ownership.
    std::shared_ptr<IndexStorage> storage_;
    const char* begin_;
    const char* p_;
    const char* end_;
    std::string decoded_;
    std::string listChars_;
    std::vector<uint32_t> listEnds_;
    std::vector<char> closers_;
    // Where the reader is, for messages: list, entry index and key.
    std::string_view list_;
    size_t item_ = 0;
    std::string_view key_;
    std::string keyStore_;
};

}  // namespace host
