#include "engine/render/QualitySettings.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineQualitySettings(lua::State& s) {
    using engine::QualitySettings;
    lua::Class<QualitySettings>(s, "Engine.QualitySettings", "Rendering quality.")
        .StaticProperty("vSyncCount", &QualitySettings::vSyncCount, &QualitySettings::SetVSyncCount,
                        "Display refreshes per frame, 0 to 4; 0 turns vertical sync off and "
                        "Application.targetFrameRate paces the frames.");
}

}  // namespace host
