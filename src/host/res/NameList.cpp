/*
 * Builds, copies and frees the single block behind a list of strings. Names are first gathered in
 * packed form, as joined characters plus end offsets, and InBlock then lays them out in memory.
 * FromPacked allocates that memory and marks the list as owner; a list made by InBlock alone only
 * borrows it.
 */
#include "host/res/NameList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace host {

NameList::NameList(std::initializer_list<std::string_view> names) {
    std::string chars;
    std::vector<uint32_t> ends;
    for (std::string_view n : names)
        Append(chars, ends, n);
    *this = FromPacked(chars, ends);
}

NameList::NameList(const NameList& other) {
    *this = other;
}

NameList& NameList::operator=(const NameList& other) {
    if (this == &other) return *this;
    *this = FromPacked({other.Chars(), other.CharCount()}, other.Ends());
    return *this;
}

// The source is left empty and not owning, so the block is freed once at most.
NameList::NameList(NameList&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)), owned_(std::exchange(other.owned_, false)) {}

NameList& NameList::operator=(NameList&& other) noexcept {
    if (this == &other) return *this;
    // Borrowed blocks are left to their owner.
    if (owned_) delete[] block_;
    block_ = std::exchange(other.block_, nullptr);
    owned_ = std::exchange(other.owned_, false);
    return *this;
}

NameList::~NameList() {
    if (owned_) delete[] block_;
}

NameList NameList::FromPacked(std::string_view chars, std::span<const uint32_t> ends) {
    // An empty list has no block at all, and the accessors treat the null pointer as size zero.
    if (ends.empty()) return {};
    NameList list = InBlock(new uint32_t[BlockWords(chars, ends)], chars, ends);
    list.owned_ = true;
    return list;
}

size_t NameList::BlockWords(std::string_view chars, std::span<const uint32_t> ends) {
    // One word for the count, one per string, and the characters rounded up to whole words: "ab"
    // and "c" take 1 + 2 + 1 = 4.
    return 1 + ends.size() + (chars.size() + sizeof(uint32_t) - 1) / sizeof(uint32_t);
}

NameList NameList::InBlock(uint32_t* block, std::string_view chars,
                           std::span<const uint32_t> ends) {
    NameList list;
    if (ends.empty()) return list;
    block[0] = static_cast<uint32_t>(ends.size());
    std::copy(ends.begin(), ends.end(), block + 1);
    if (!chars.empty()) std::memcpy(block + 1 + ends.size(), chars.data(), chars.size());
    list.block_ = block;
    return list;
}

void NameList::Append(std::string& chars, std::vector<uint32_t>& ends, std::string_view name) {
    // End offsets are 32-bit, so the total must fit; the check comes before either buffer changes.
    if (chars.size() + name.size() > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("name list longer than 4 GiB");
    }
    chars.append(name);
    ends.push_back(static_cast<uint32_t>(chars.size()));
}

std::vector<uint32_t> NameList::Ends() const {
    if (empty()) return {};
    return {block_ + 1, block_ + 1 + size()};
}

void NameList::push_back(std::string_view name) {
    // Works on copies and replaces the block last, so `name` may point into this list. Each call
    // copies the whole list; for many names, use Append and then FromPacked once.
    std::string chars(Chars(), CharCount());
    std::vector<uint32_t> ends = Ends();
    Append(chars, ends, name);
    *this = FromPacked(chars, ends);
}

bool NameList::contains(std::string_view name) const {
    return std::find(begin(), end(), name) != end();
}

bool operator==(const NameList& a, const NameList& b) {
    // Compares the strings in order; who owns the blocks plays no part.
    return std::ranges::equal(a, b);
}

}  // namespace host
