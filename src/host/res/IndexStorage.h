#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/res/XFat.h"

namespace host {

// The entries of one read index and their name lists, in a few large blocks instead of an
// allocation for each: a large index has tens of thousands of entries, and allocating and freeing
// them one by one was a good part of loading it. Entries are handed out as pointers that share the
// ownership of the whole storage, so it lives while any entry of it is held anywhere.
class IndexStorage {
  public:
    static std::shared_ptr<IndexStorage> Create() { return std::make_shared<IndexStorage>(); }

    IndexStorage() = default;
    IndexStorage(const IndexStorage&) = delete;
    IndexStorage& operator=(const IndexStorage&) = delete;

    // A new default entry of kind T (Pack, File or Scene) at a fixed address.
    template <class T>
    T& NewEntry() {
        if constexpr (std::is_same_v<T, XFat::Pack>) return packs_.New();
        if constexpr (std::is_same_v<T, XFat::File>) return files_.New();
        if constexpr (std::is_same_v<T, XFat::Scene>) return scenes_.New();
    }
    // A list of the packed names whose block the storage holds.
    NameList Names(std::string_view chars, std::span<const uint32_t> ends);

  private:
    // Objects in chunks that never move, destroyed with the storage.
    template <class T>
    class ChunkedStore {
      public:
        ChunkedStore() = default;
        ChunkedStore(const ChunkedStore&) = delete;
        ChunkedStore& operator=(const ChunkedStore&) = delete;
        ~ChunkedStore() {
            for (size_t c = 0; c < chunks_.size(); ++c) {
                size_t count = c + 1 < chunks_.size() ? kChunk : used_;
                std::destroy_n(chunks_[c], count);
                std::allocator<T>().deallocate(chunks_[c], kChunk);
            }
        }
        T& New() {
            if (chunks_.empty() || used_ == kChunk) {
                chunks_.reserve(chunks_.size() + 1);
                chunks_.push_back(std::allocator<T>().allocate(kChunk));
                used_ = 0;
            }
            T* at = chunks_.back() + used_;
            std::construct_at(at);
            ++used_;
            return *at;
        }

      private:
        static constexpr size_t kChunk = 256;
        std::vector<T*> chunks_;
        size_t used_ = 0;  // in the last chunk
    };

    ChunkedStore<XFat::Pack> packs_;
    ChunkedStore<XFat::File> files_;
    ChunkedStore<XFat::Scene> scenes_;
    std::vector<std::unique_ptr<uint32_t[]>> blocks_;
    uint32_t* free_ = nullptr;  // the unused end of the last block
    size_t freeWords_ = 0;
};

}  // namespace host
