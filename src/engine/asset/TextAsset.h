#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "engine/asset/Asset.h"

namespace engine {

// A text or binary file kept as it is: `text` reads it as UTF-8, `bytes` as raw bytes.
class TextAsset final : public Asset {
  public:
    explicit TextAsset(std::string content) : content_(std::move(content)) {}

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }

    const std::string& text() const { return content_; }
    std::span<const std::byte> bytes() const {
        return std::as_bytes(std::span(content_.data(), content_.size()));
    }

  private:
    std::string content_;
};

}  // namespace engine
