#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "lua/Ref.h"

namespace host {

// Named references to the objects of an interface tree, for scripts: `names[i]` names
// `monos[i]` (a scene object or a component). A script may also keep any value on it by key.
class ReferGameObjects : public engine::Component {
  public:
    // The entry of `monos` at the position of `n` in `names`; none when `n` is not listed or
    // `monos` is shorter.
    engine::Ref<engine::Object> Get(std::string_view n) const;
    bool HasKey(std::string_view key) const;
    int Length() const { return static_cast<int>(monos.size()); }
    // Replaces an earlier value under `k`.
    void SaveCache(const std::string& k, lua::Ref v);
    // None when nothing is stored under `k`.
    lua::Ref GetCache(const std::string& k) const;

    std::vector<std::string> names;
    std::vector<engine::Ref<engine::Object>> monos;
    bool isDestroyed = false;

  private:
    std::map<std::string, lua::Ref, std::less<>> cache_;
};

}  // namespace host
