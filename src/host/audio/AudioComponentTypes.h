#pragma once

namespace host {

// "GameSound" ("soundDefine", "soundDefine2", "autoPlay") and "AmbientSound" ("sounds": a list
// of audio clips, "interval"), with their copiers. Call once before documents that carry them
// are instantiated.
void RegisterAudioComponentTypes();

}  // namespace host
