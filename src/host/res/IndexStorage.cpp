#include "host/res/IndexStorage.h"

#include <algorithm>

namespace host {

namespace {

// Name lists are carved from blocks of this many words; a longer list gets a block of its own.
constexpr size_t kBlockWords = 16384;

}  // namespace

NameList IndexStorage::Names(std::string_view chars, std::span<const uint32_t> ends) {
    if (ends.empty()) return {};
    size_t words = NameList::BlockWords(chars, ends);
    if (words > freeWords_) {
        size_t size = std::max(words, kBlockWords);
        blocks_.reserve(blocks_.size() + 1);
        blocks_.push_back(std::make_unique_for_overwrite<uint32_t[]>(size));
        free_ = blocks_.back().get();
        freeWords_ = size;
    }
    uint32_t* block = free_;
    free_ += words;
    freeWords_ -= words;
    return NameList::InBlock(block, chars, ends);
}

}  // namespace host
