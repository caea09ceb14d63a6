#pragma once

namespace app {

// The desktop build's platform side: the plug-in classes it implements and the hooks that
// join the lower layers to the services above them.
void InstallDesktopPlatform();

// The first scene: an object carrying the entry component, and the "UI" object with its
// "Canvas" (canvas, scaler, graphic raycaster) and "EventSystem" children.
void BuildFirstScene();

}  // namespace app
