#pragma once

namespace engine {

// The desktop build's "com.quendral.larkspin.FixAndroidOCrash": the crash it works around
// happens on one Android release only, so "TryFix" has nothing to fix here and answers false.
class DesktopFixAndroidOCrash {
  public:
    static constexpr const char* kClassName = "com.quendral.larkspin.FixAndroidOCrash";

    static void Register();
};

}  // namespace engine
