-- Engine facts from scripts: time, application, screen, input, the log, system information.
require "harness"
plan(12)

expect("Time before the first frame", Engine.Time.frameCount == 0 and Engine.Time.time == 0 and Engine.Time.timeScale == 1)
expect("the platform is Android", Engine.Application.platform == Engine.RuntimePlatform.Android and Engine.Application.isPlaying)
Engine.Application.targetFrameRate = 60
expect_eq("targetFrameRate is writable", Engine.Application.targetFrameRate, 60)
expect("the screen has the default size", Engine.Screen.width == 1280 and Engine.Screen.height == 720)
expect("system information", Engine.SystemInfo.processorCount > 0 and #Engine.SystemInfo.deviceUniqueIdentifier == 32)
expect_error("a read-only static property", "read-only", function() Engine.Time.frameCount = 3 end)

Engine.Debug.Log("an info line")
Engine.Debug.LogWarning(42)
Engine.Debug.LogError("an error line from a script")
Test.InjectKeyDown(Engine.KeyCode.Escape)

at(1, function()
    expect("a key injected before the frame is down in it", Engine.Input.GetKeyDown(Engine.KeyCode.Escape) and Engine.Input.GetKey(Engine.KeyCode.Escape) and not Engine.Input.GetKeyDown(Engine.KeyCode.Space))
    expect_near("deltaTime on the fixed clock", Engine.Time.deltaTime, 1 / 60)
    Engine.Time.timeScale = 0.5
    Test.InjectKeyUp(Engine.KeyCode.Escape)
end)
at(2, function()
    expect_near("timeScale scales deltaTime, not the unscaled one", Engine.Time.deltaTime, 0.5 / 60)
    expect_near("unscaledDeltaTime", Engine.Time.unscaledDeltaTime, 1 / 60)
    expect("the key went up", Engine.Input.GetKeyUp(Engine.KeyCode.Escape) and not Engine.Input.GetKey(Engine.KeyCode.Escape))
    Engine.Application.Quit()
    expect("Quit asks the runner to stop", Test.QuitRequested())
end)
