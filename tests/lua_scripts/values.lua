-- Value types from scripts: constructors, fields, static members and operators.
require "harness"
plan(27)

local V2, V3, V4 = Engine.Vector2, Engine.Vector3, Engine.Vector4
local Q, C, R = Engine.Quaternion, Engine.Color, Engine.Rect

local a, b = V3(1, 2, 3), V3(4, 5, 6)
expect("Vector3 fields and default z", V3(1, 2).z == 0 and a.x == 1 and a.y == 2 and a.z == 3)
expect("Vector3 + - and unary -", a + b == V3(5, 7, 9) and b - a == V3(3, 3, 3) and -a == V3(-1, -2, -3))
expect("Vector3 * and / by a number on either side", a * 2 == V3(2, 4, 6) and 2 * a == V3(2, 4, 6) and b / 2 == V3(2, 2.5, 3))
expect_eq("Vector3.Dot", V3.Dot(a, b), 32)
expect("Vector3.Cross of right and up is forward", V3.Cross(V3.right, V3.up) == V3.forward)
expect_eq("Vector3.Distance", V3.Distance(V3.zero, V3(3, 4, 0)), 5)
expect("Vector3.Lerp clamps", V3.Lerp(V3.zero, V3.one, 0.5) == V3(0.5, 0.5, 0.5) and V3.Lerp(V3.zero, V3.one, 2) == V3.one)
expect_near("magnitude and normalized", V3(3, 4, 0).normalized.magnitude, 1)
expect_eq("tostring(Vector3)", tostring(V3(1, 2.5, -3)), "(1.00, 2.50, -3.00)")

a.x = 10
expect("fields are writable", a.x == 10 and a == V3(10, 2, 3))
local fromStatic = V3.one
fromStatic.x = 7
expect("a static value is a fresh copy", V3.one == V3(1, 1, 1))
local other = V3(1, 1, 1)
expect("equal values are different userdata", other == V3.one and not rawequal(other, V3.one))

expect("Vector2 operators", V2(1, 2) + V2(3, 4) == V2(4, 6) and V2(2, 2) * 0.5 == V2.one and -V2.up == V2.down)
expect_eq("Vector2.Dot", V2.Dot(V2(1, 0), V2(0, 1)), 0)
expect("Vector4 fields and operators", V4(1, 2, 3, 4).w == 4 and V4.one * 2 == V4(2, 2, 2, 2))

local turn = Q.Euler(0, 90, 0)
expect("Quaternion * Vector3 turns forward to right", turn * V3.forward == V3.right)
expect("Quaternion * Quaternion composes", turn * turn == Q.Euler(0, 180, 0))
expect("Quaternion.identity and AngleAxis", Q.AngleAxis(90, V3.up) == turn and Q.identity * turn == turn)
expect_near("Quaternion.eulerAngles", turn.eulerAngles.y, 90)
expect_near("Quaternion.Angle", Q.Angle(Q.identity, turn), 90)

local red = C(1, 0, 0)
expect("Color default alpha and fields", red.a == 1 and red == C.red)
expect("Color operators", C.white * C.red == C.red and C.red + C.green == C(1, 1, 0, 2) and C.white * 0.5 == C(0.5, 0.5, 0.5, 0.5))
expect_eq("tostring(Color)", tostring(C.red), "RGBA(1.000, 0.000, 0.000, 1.000)")

local r = R(0, 0, 10, 20)
expect("Rect fields and derived values", r.width == 10 and r.center == V2(5, 10) and r.xMax == 10 and r.yMax == 20)
expect("Rect.Contains and Overlaps", r:Contains(V2(5, 5)) and not r:Contains(V2(10, 5)) and r:Overlaps(R(5, 5, 10, 10)))
r.xMin = 2
expect("moving xMin keeps xMax", r.x == 2 and r.width == 8 and r.xMax == 10)

expect_error("a wrong operand raises the operator's error", "expected", function() return a + 1 end)
