#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/asset/AssetDecoder.h"
#include "support/FuzzInput.h"

// A media file decoded through the asset decoder, as a pack member of that name is. Bad data is
// a std::runtime_error.
namespace fuzz {

class NoReferences final : public engine::AssetContext {
  public:
    using AssetContext::AssetContext;
    engine::AssetPtr Reference(std::string_view, const engine::AssetType&) override {
        return nullptr;
    }
};

inline engine::AssetPtr DecodeMedia(const char* name, const uint8_t* data, size_t size) {
    NoReferences context(name);
    try {
        return engine::AssetDecoder::Decode(Bytes(data, size), context);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

}  // namespace fuzz
