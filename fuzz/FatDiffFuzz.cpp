// The remote index against the loaded one: a local index, a NUL, the remote index. The diff
// names each changed entry once, by the remote's entry, and its stored name.
#include <cstdlib>
#include <set>

#include "host/res/XFat.h"
#include "support/FuzzInput.h"

using host::XFat;

namespace {

std::optional<XFat::XFatInfo> Read(std::string_view text) {
    try {
        return XFat::XFatInfo::Parse(text);
    } catch (const XFat::FormatError&) {
        return std::nullopt;
    }
}

void Load(const XFat::XFatInfo& info) {
    XFat& fat = XFat::Instance();
    fat.Clear();
    for (const auto& pack : info.packs)
        fat.Add(pack);
    for (const auto& file : info.files)
        fat.Add(file);
    for (const auto& scene : info.scenes)
        fat.Add(scene);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parts = fuzz::Parts(fuzz::Text(data, size));
    if (parts.size() != 2) return 0;
    std::optional<XFat::XFatInfo> local = Read(parts[0]);
    std::optional<XFat::XFatInfo> remote = Read(parts[1]);
    if (!local || !remote) return 0;
    Load(*local);
    std::set<std::pair<XFat::EntryType, std::string>> seen;
    for (const XFat::EntryDiff& diff : XFat::Instance().GenerateFatDiff(*remote)) {
        if (!diff.remote || diff.type != diff.remote->Type()) std::abort();
        if (diff.local && diff.local->name != diff.remote->name) std::abort();
        if (!seen.emplace(diff.type, diff.remote->name).second) std::abort();
        if (!XFat::IsSafeName(diff.remote->name)) std::abort();
        if (diff.type != XFat::EntryType::Scene) XFat::StoredName(*diff.remote);
    }
    return 0;
}
