/*
 * Finds objects by a linear search through `names` and carries the position over to `monos`; of
 * duplicate names the first wins. Values kept by scripts live in a separate map that these lookups
 * do not touch.
 */
#include "host/ui/ReferGameObjects.h"

#include <algorithm>
#include <utility>

namespace host {

engine::Ref<engine::Object> ReferGameObjects::Get(std::string_view n) const {
    auto found = std::find(names.begin(), names.end(), n);
    auto index = static_cast<size_t>(found - names.begin());
    if (found == names.end() || index >= monos.size()) return {};
    return monos[index];
}

// Looks at `names` alone, so it can be true where Get returns none.
bool ReferGameObjects::HasKey(std::string_view key) const {
    return std::find(names.begin(), names.end(), key) != names.end();
}

void ReferGameObjects::SaveCache(const std::string& k, lua::Ref v) {
    cache_[k] = std::move(v);
}

lua::Ref ReferGameObjects::GetCache(const std::string& k) const {
    auto found = cache_.find(k);
    return found == cache_.end() ? lua::Ref() : found->second;
}

}  // namespace host
