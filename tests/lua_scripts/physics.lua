-- Colliders, world queries, picking through the camera and the camera shake from scripts, on the
-- 1280 x 720 screen.
require "harness"
plan(14)

local V3, Q = Engine.Vector3, Engine.Quaternion
local function near(a, b) return V3.Distance(a, b) < 1e-4 end

local eye = Engine.GameObject("Main Camera")
eye.transform.position = V3(0, 0, -10)
local cam = eye:AddComponent(Engine.Camera)

local tower = Engine.GameObject("Tower")
local box = tower:AddComponent(Engine.BoxCollider)
box.size = V3(2, 2, 1)
local ball = Engine.GameObject("Ball")
ball.transform.position = V3(0, 0, 5)
ball.layer = 9
local sphere = ball:AddComponent(Engine.SphereCollider)
sphere.radius = 1

local hit = Engine.Physics.Raycast(cam:ScreenPointToRay(V3(640, 360, 0)))
expect("the screen ray picks the tower", hit ~= nil and hit.collider == box and hit.transform == tower.transform)
expect_near("the hit's distance runs from the near plane", hit.distance, 9.5 - cam.nearClipPlane)
expect("its point and normal", near(hit.point, V3(0, 0, -0.5)) and near(hit.normal, V3(0, 0, -1)), tostring(hit.point))

local ray = Engine.Ray(V3(0, 0, -10), V3.forward)
local all = Engine.Physics.RaycastAll(ray)
expect("RaycastAll is nearest first", #all == 2 and all[1].collider == box and all[2].collider == sphere)
expect_eq("a layer mask skips the tower", Engine.Physics.Raycast(ray, nil, 1 << 9).collider, sphere)
expect("a short reach hits nothing", Engine.Physics.Raycast(ray, 9) == nil)
expect_eq("a collider alone", sphere:Raycast(ray).distance, 14)

box.enabled = false
expect("a disabled collider is not hit", Engine.Physics.Raycast(ray, nil, Engine.Physics.AllLayers).collider == sphere)
box.enabled = true

local capsule = Engine.GameObject("Pole"):AddComponent(Engine.CapsuleCollider)
capsule.transform.position = V3(5, 0, 0)
expect_error("a capsule lies along x, y or z", "is not 0 (x), 1 (y) or 2 (z)", function() capsule.direction = 3 end)
local touching = Engine.Physics.OverlapSphere(V3(2.7, 0, 0), 1.85)
expect("OverlapSphere", #touching == 2 and touching[1] == box and touching[2] == capsule, #touching)
local inBox = Engine.Physics.OverlapBox(V3(0, 0, 3.6), V3(0.5, 0.5, 0.5), Q.Euler(0, 0, 45))
expect("OverlapBox", #inBox == 1 and inBox[1] == sphere, #inBox)
expect("ClosestPoint", near(box:ClosestPoint(V3(0, 5, 0)), V3(0, 1, 0)))

local shake = eye:AddComponent(CameraShake)
shake:Shake(0.5, 0.2)
expect("a shake is under way", shake.isShaking)
shake:Stop()
expect("a stopped shake leaves the camera where it was", not shake.isShaking and eye.transform.position == V3(0, 0, -10))
