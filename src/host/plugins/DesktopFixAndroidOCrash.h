#pragma once

#include "host/util/PhoneUtility.h"

namespace host {

// The desktop build's "com.quendral.larkspin.FixAndroidOCrash": the crash it works around
// happens on one Android release only, so "TryFix" has nothing to fix here and answers false.
class DesktopFixAndroidOCrash {
  public:
    static constexpr const char* kClassName = PhoneUtility::kFixAndroidOCrash;

    static void Register();
};

}  // namespace host
