#pragma once

#include <string>

#include "host/res/XFat.h"

namespace host {

// Enumeration values by their names, as log lines write them ("Bundle", "InScene"); a value
// outside the named ones as its number.
std::string LocationName(XFat::Location location);
std::string CacheTypeName(XFat::CacheType cacheType);

}  // namespace host
