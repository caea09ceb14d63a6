#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A list of strings held in one allocation: a large index carries hundreds of thousands of
// member paths, and a vector of std::string would more than double their size in memory.
// Layout of the block: [count][end offset of each string][characters].
class NameList {
  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        const_iterator() = default;
        const_iterator(const NameList* list, size_t index) : list_(list), index_(index) {}
        std::string_view operator*() const { return (*list_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

      private:
        const NameList* list_ = nullptr;
        size_t index_ = 0;
    };

    NameList() = default;
    NameList(std::initializer_list<std::string_view> names);
    template <class Range>
    requires std::convertible_to<std::ranges::range_reference_t<const Range>, std::string_view>
    explicit NameList(const Range& names) {
        std::string chars;
        std::vector<uint32_t> ends;
        for (std::string_view n : names)
            Append(chars, ends, n);
        *this = FromPacked(chars, ends);
    }
    NameList(const NameList& other);
    NameList& operator=(const NameList& other);
    NameList(NameList&& other) noexcept;
    NameList& operator=(NameList&& other) noexcept;
    ~NameList();

    // `chars` holds the strings back to back; `ends[i]` is the offset just past string i.
    static NameList FromPacked(std::string_view chars, std::span<const uint32_t> ends);
    // The block of a packed form, written to `block` (BlockWords long) for a list that does not
    // own it: the owner of the block must outlive the list and every move of it. Copies own theirs.
    static size_t BlockWords(std::string_view chars, std::span<const uint32_t> ends);
    static NameList InBlock(uint32_t* block, std::string_view chars,
                            std::span<const uint32_t> ends);
    // Appends one string to a packed form; throws std::length_error past 4 GiB of characters.
    static void Append(std::string& chars, std::vector<uint32_t>& ends, std::string_view name);

    size_t size() const { return block_ ? block_[0] : 0; }
    bool empty() const { return size() == 0; }
    std::string_view operator[](size_t i) const {
        uint32_t begin = i == 0 ? 0 : block_[i];
        return {Chars() + begin, block_[1 + i] - begin};
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(std::string_view name);
    bool contains(std::string_view name) const;

    friend bool operator==(const NameList& a, const NameList& b);

  private:
    size_t CharCount() const { return empty() ? 0 : block_[size()]; }
    const char* Chars() const {
        return block_ ? reinterpret_cast<const char*>(block_ + 1 + size()) : "";
    }
    std::vector<uint32_t> Ends() const;

    const uint32_t* block_ = nullptr;
    bool owned_ = false;
};

}  // namespace host
