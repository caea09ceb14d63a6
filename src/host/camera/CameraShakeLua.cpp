/*
 * Gives scripts the camera shake component. Stop and isShaking bind directly to the members, while
 * Shake goes through a small wrapper that deals with its optional last argument.
 */
#include "host/camera/CameraShakeLua.h"

#include <optional>

#include "host/camera/CameraShake.h"
#include "host/script/ComponentClass.h"

namespace host {

void RegisterCameraShake(lua::State& s) {
    ComponentClass<CameraShake>(
        s, "CameraShake",
        "Shakes its object across x and y by a strength that falls to nothing over a duration, on "
        "top of wherever else it is moved; the shake's offset goes away when it ends, is stopped "
        "or the component is disabled.")
        .Method(
            "Shake",
            [](CameraShake& c, float duration, float strength, std::optional<bool> unscaled) {
                // A pointer to the member would lose the C++ default argument, so the optional
                // stands in for it: a script that leaves `unscaled` out gets false, which means
                // scaled time.
                c.Shake(duration, strength, unscaled.value_or(false));
            },
            {"Starts a shake of `duration` seconds (of real time when unscaled is true, else of "
             "scaled time) reaching `strength` world units at first; replaces one under way.",
             {"duration", "strength", "unscaled"}})
        .Method("Stop", &CameraShake::Stop, "Ends the shake now and takes its offset away.")
        .Property("isShaking", &CameraShake::isShaking, "Whether a shake is under way.");
}

}  // namespace host
