/*
 * Turns enumeration values into text by using the numeric value as an index into a fixed table.
 */
#include "host/res/EnumNames.h"

#include <array>
#include <string_view>

namespace host {

namespace {

template <class E, size_t N>
std::string NameOf(E value, const std::array<std::string_view, N>& names) {
    // A negative value becomes a huge index and so also falls through to the number.
    auto index = static_cast<size_t>(value);
    if (index < N) return std::string(names[index]);
    return std::to_string(static_cast<int32_t>(value));
}

}  // namespace

std::string LocationName(XFat::Location location) {
    // Order matters: value 3 gives "Bundle", while 4 is past the table and gives "4".
    static constexpr std::array<std::string_view, 4> names = {"Resource", "Data", "Streaming",
                                                              "Bundle"};
    return NameOf(location, names);
}

std::string CacheTypeName(XFat::CacheType cacheType) {
    static constexpr std::array<std::string_view, 3> names = {"None", "InScene", "AllTime"};
    return NameOf(cacheType, names);
}

}  // namespace host
