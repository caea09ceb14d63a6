#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sorting layers renderers draw in, back to front, named by the setting
// "render.sortingLayers" (names separated by commas). "Default" is always there: first unless
// the setting places it. A layer's id is its place in the list, so ids and values agree.
class SortingLayer {
  public:
    // The layer names, back to front.
    static const std::vector<std::string>& layers();
    // The id of `name`; a name that is not a layer is taken as "Default", with one warning
    // naming it the first time it is asked for.
    static int NameToID(std::string_view name);
    // The name of `id`; "Default" for an id that is not a layer.
    static const std::string& IDToName(int id);
    static int GetLayerValueFromID(int id);
    // Reads the setting again (after a settings change; tests).
    static void Reload();
};

}  // namespace engine
