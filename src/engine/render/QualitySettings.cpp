/*
 * Passes the vertical sync count through to Application, which holds it, limiting new values to
 * the supported range first.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace engine {

int QualitySettings::vSyncCount() {
    return Application::VSyncCount();
}

void QualitySettings::SetVSyncCount(int count) {
    Application::SetVSyncCount(std::clamp(count, 0, kMaxVSyncCount));
}

}  // namespace engine
