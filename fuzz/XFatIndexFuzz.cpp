// The resource index reader. Whatever it accepts, the writer writes and the reader reads back
// to the same text, and the name tables build from it.
#include <cstdlib>

#include "host/res/XFat.h"
#include "support/FuzzInput.h"

using host::XFat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<XFat::XFatInfo> info;
    try {
        info = XFat::XFatInfo::Parse(fuzz::Text(data, size));
    } catch (const XFat::FormatError&) {
        return 0;
    }
    if (!info) return 0;
    std::string written = info->ToJson();
    std::optional<XFat::XFatInfo> reread = XFat::XFatInfo::Parse(written);
    if (!reread || reread->ToJson() != written) std::abort();
    XFat::Content::Of(std::move(*info));
    return 0;
}
