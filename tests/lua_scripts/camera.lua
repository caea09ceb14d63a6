-- Cameras, the 4x4 matrix, rays and quality settings from scripts, on the 1280 x 720 screen.
require "harness"
plan(21)

local V3, V4, M, Q = Engine.Vector3, Engine.Vector4, Engine.Matrix4x4, Engine.Quaternion
-- Pixel coordinates are large: compare them within a thousandth, not by ==.
local function near(a, b) return V3.Distance(a, b) < 1e-3 end

local go = Engine.GameObject("Main Camera")
go.transform.position = V3(0, 0, -10)
local cam = go:AddComponent(Engine.Camera)
cam.orthographic = true
cam.orthographicSize = 360 -- one world unit a pixel
expect("the camera named so is the main one", Engine.Camera.main == cam)
expect("it is among the cameras", Engine.Camera.allCamerasCount == 1 and Engine.Camera.allCameras[1] == cam)

local screen = cam:WorldToScreenPoint(V3(100, 50, 0))
expect("WorldToScreenPoint", near(screen, V3(740, 410, 10)), tostring(screen))
expect("ScreenToWorldPoint goes back", near(cam:ScreenToWorldPoint(screen), V3(100, 50, 0)))
expect("ScreenToViewportPoint", cam:ScreenToViewportPoint(V3(640, 360, 5)) == V3(0.5, 0.5, 5))
local ray = cam:ScreenPointToRay(V3(640, 360, 0))
expect("an orthographic ray starts on the near plane and runs forward",
       ray.direction == V3.forward and ray.origin == V3(0, 0, -10 + cam.nearClipPlane), tostring(ray))
expect("camera space looks down -z", cam.worldToCameraMatrix:MultiplyPoint(V3.zero) == V3(0, 0, -10))

cam.clearFlags = Engine.CameraClearFlags.Depth
expect_eq("clear flags are integers", cam.clearFlags, 3)
expect_error("clear flags outside the enum are refused",
             "clearFlags: bad value (9 is not a value of Engine.CameraClearFlags)",
             function() cam.clearFlags = 9 end)
expect_eq("a refused value leaves the flags as they were", cam.clearFlags, 3)
expect_eq("every layer is -1", cam.cullingMask, -1)
cam.cullingMask = 1 << 5
expect("the culling mask is the layers' bits", cam.cullingMask == 32)
cam.rect = Engine.Rect(0.5, 0, 0.5, 1)
expect_eq("the pixel size follows the viewport", cam.pixelWidth, 640)
cam.enabled = false
expect("a disabled camera is not the main one", Engine.Camera.main == nil)

local t = M.TRS(V3(1, 2, 3), Q.identity, V3(2, 2, 2))
expect("TRS scales then moves", t:MultiplyPoint(V3(1, 1, 1)) == V3(3, 4, 5))
expect("elements by row and column", t.m00 == 2 and t.m03 == 1 and t.m13 == 2 and t.m30 == 0)
expect("the inverse undoes it", (t * t.inverse).isIdentity and M.Inverse(t) == t.inverse)
expect("a matrix times a Vector4", t * V4(1, 1, 1, 1) == V4(3, 4, 5, 1))
t.m03 = 5
expect("elements are writable, and the matrix is a value", t:GetColumn(3) == V4(5, 2, 3, 1) and M.identity.m03 == 0)

Engine.QualitySettings.vSyncCount = 2
expect_eq("vSyncCount", Engine.QualitySettings.vSyncCount, 2)
Engine.QualitySettings.vSyncCount = 0

local r = Engine.Ray(V3.zero, V3(0, 0, 5))
expect("a ray's direction is normalised", r.direction == V3.forward and r:GetPoint(2) == V3(0, 0, 2))
