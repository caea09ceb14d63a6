/*
 * Splits the sorting layer setting into a list of names and turns names into list positions and
 * back. The list lives in one static object, read on first use and kept until a reload replaces it
 * whole. Unknown names and ids outside the list fall back to the position of "Default", which Read
 * puts in when the setting lacks it, so the lookups need no case for an empty list.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {

constexpr std::string_view kDefault = "Default";

struct Layers {
    std::vector<std::string> names;
    std::set<std::string, std::less<>> warned;
    int defaultId = 0;
};

std::string Trimmed(std::string_view s) {
    auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

Layers Read() {
    Layers l;
    std::string list = Settings::Get("render.sortingLayers");
    // `<=` gives an empty setting one pass too. "Back, Default,,Back" gives Back and Default with
    // defaultId 1; "Back" alone gives Default and Back with defaultId 0.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = std::min(list.find(',', start), list.size());
        std::string name = Trimmed(std::string_view(list).substr(start, end - start));
        if (!name.empty() && std::find(l.names.begin(), l.names.end(), name) == l.names.end())
            l.names.push_back(std::move(name));
        start = end + 1;
    }
    auto found = std::find(l.names.begin(), l.names.end(), kDefault);
    if (found == l.names.end()) found = l.names.insert(l.names.begin(), std::string(kDefault));
    l.defaultId = static_cast<int>(found - l.names.begin());
    return l;
}

Layers& Current() {
    static Layers layers = Read();
    return layers;
}

}  // namespace

const std::vector<std::string>& SortingLayer::layers() {
    return Current().names;
}

int SortingLayer::NameToID(std::string_view name) {
    Layers& l = Current();
    auto found = std::find(l.names.begin(), l.names.end(), name);
    if (found != l.names.end()) return static_cast<int>(found - l.names.begin());
    if (l.warned.emplace(name).second)
        Log::Warning("Sorting layer \"{0}\" is not defined; \"Default\" is used", name);
    return l.defaultId;
}

const std::string& SortingLayer::IDToName(int id) {
    const Layers& l = Current();
    if (id < 0 || id >= static_cast<int>(l.names.size())) return l.names[l.defaultId];
    return l.names[id];
}

int SortingLayer::GetLayerValueFromID(int id) {
    const Layers& l = Current();
    return id < 0 || id >= static_cast<int>(l.names.size()) ? l.defaultId : id;
}

// Ids kept from before may now mean other layers, and names already warned about warn again.
void SortingLayer::Reload() {
    Current() = Read();
}

}  // namespace engine
