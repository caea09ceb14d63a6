#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/asset/AssetType.h"

namespace engine {

// Base of every loaded asset. Assets are plain shared objects, not scene objects: loads hand out
// std::shared_ptr, so an asset stays valid for as long as someone holds it, whatever happens to
// the archive it came from. Decoding runs on worker threads; after a load has completed an asset
// is read on the main thread and not changed by the engine any more.
class Asset : public std::enable_shared_from_this<Asset> {
  public:
    virtual ~Asset() = default;

    static const AssetType& StaticType();
    virtual const AssetType& Type() const { return StaticType(); }

    // The file name without its folder and extension, as a typed load sees it.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // This asset when it is of kind `type`, or the part of it that is (a texture gives its
    // sprite); none when there is no such part.
    virtual std::shared_ptr<Asset> As(const AssetType& type);
    // The part of this asset called `name` (a sprite of an atlas) as a `type`; none when there
    // is no such part.
    virtual std::shared_ptr<Asset> Part(std::string_view name, const AssetType& type);

  protected:
    Asset() = default;

  private:
    std::string name_;
};

using AssetPtr = std::shared_ptr<Asset>;

// `asset` as a T (through Asset::As), or none.
template <class T>
std::shared_ptr<T> AssetCast(const AssetPtr& asset) {
    static_assert(std::is_base_of_v<Asset, T>);
    if (!asset) return nullptr;
    return std::static_pointer_cast<T>(asset->As(T::StaticType()));
}

}  // namespace engine
