#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "host/boot/Coroutines.h"
#include "host/script/EngineAssetLua.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineWebRequestLua.h"
#include "host/script/ScriptTaskExtension.h"
#include "host/util/DateTimeLua.h"
#include "host/util/GUtilityLua.h"
#include "host/util/PhoneUtilityLua.h"
#include "host/util/ZipArchive.h"
#include "lua/Lua.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/host/util/DeviceFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::JavaArgs;
using engine::JavaValue;
using engine::LogLevel;

// Reads in binary mode, so zero bytes and line ends arrive unchanged. A file that cannot be opened
// gives an empty string, which fails the comparison with the expected content.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The utilities' exports on a fresh state, over the device fixture.
class UtilityLuaTest : public testing_support::DeviceFixture {
  protected:
    UtilityLuaTest() {
        state.OpenBaseLibraries();
        state.OpenExtendedLibraries();
        for (auto reg :
             {&host::RegisterDateTime, &host::RegisterGUtility, &host::RegisterPhoneUtility,
              &host::RegisterEngineWebRequest, &host::RegisterEngineWebRequestAsyncOperation,
              &host::RegisterEngineWWWForm, &host::RegisterEngineDownloadHandler,
              &host::RegisterEngineUploadHandler, &host::RegisterEngineUploadHandlerRaw,
              &host::RegisterEngineUploadHandlerFile, &host::RegisterEngineRoutine,
              &host::RegisterEngineAsset, &host::RegisterEngineTexture2D})
            reg(state);
        Set("OUT", (Data() / "out").string() + "/");
    }

    // Lua uses a chunk name that starts with '=' as it stands, so error positions read "test:1: ".
    // The result is false when the chunk fails, hence the ASSERT_TRUE around setup scripts.
    bool Run(const std::string& code) { return state.DoString(code, "=test"); }

    template <class T>
    std::optional<T> Eval(const std::string& expression) {
        // The assignment keeps only the first value of a call that returns several. A failing
        // expression gives nullopt, which equals no expected value, so the caller's EXPECT_EQ
        // reports it.
        if (!Run("__result = " + expression)) return std::nullopt;
        return lua::GetGlobal<T>(state, "__result");
    }

    std::string ErrorOf(const std::string& code) {
        return Eval<std::string>("select(2, pcall(function() " + code + " end)) or ''")
            .value_or("<not a string>");
    }

    // Globals carry paths and raw bytes into scripts without having to quote them in Lua source.
    void Set(const char* name, const std::string& value) { lua::SetGlobal(state, name, value); }

    // GoogleTest builds a new fixture for each test, so script globals set by one test are not
    // seen by the next.
    lua::State state;
};

TEST_F(UtilityLuaTest, BadInputRaisesALoggedErrorAndTheHostCarriesOn) {
    OnPlatform("android");  // no plug-in classes registered
    struct Case {
        const char* code;
        const char* error;
    };
    // Each message names the called member and then the cause. The number 5 is refused where a
    // string is expected, although Lua's own string functions would convert it, and the DateTime
    // case shows that constructing a value goes through __call.
    constexpr Case kCases[] = {
        {"GUtility.EncryptText('x', '0123456789')",
         "GUtility.EncryptText: AES key must be 16, 24 or 32 bytes, not 10"},
        {"GUtility.DecryptText('!!!!', '0123456789abcdef')",
         "GUtility.DecryptText: invalid Base64 character at index 0"},
        {"GUtility.UnZipFile('not a zip', OUT)", "GUtility.UnZipFile: cannot open zip archive"},
        {"GUtility.UnZipFile(ByteBuffer('junk'), OUT)",
         "GUtility.UnZipFile: cannot open zip archive"},
        {"GUtility.HttpRequestRawJson('not a url', '{}', function() end)",
         "GUtility.HttpRequestRawJson: not an http or https URL: \"not a url\""},
        {"GUtility.CompressZip(nil, 'x')",
         "GUtility.CompressZip: bad argument #1 (string expected, got nil)"},
        {"GUtility.CompressZip('a.txt', 5)",
         "GUtility.CompressZip: bad argument #2 (string expected, got number)"},
        {"PhoneUtility.Country()",
         "PhoneUtility.Country: java.lang.ClassNotFoundException: "
         "com.quendral.larkspin.NativeExtension"},
        {"DateTime(2024, 13, 1)", "DateTime.__call: DateTime: date out of range"},
    };
    for (const Case& c : kCases) {
        // Without clearing, an entry logged for an earlier case could satisfy the log check below.
        log.Clear();
        std::string error = ErrorOf(c.code);
        // The message must start with the script position, so a script author can find the failing
        // call; rfind with position 0 tests only the start.
        EXPECT_EQ(error.rfind("test:1: ", 0), 0u) << c.code << " gave " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.code << " gave " << error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.code;
    }
    // The string argument is archive data, not a file name, and data that cannot be opened must
    // leave no such entry under the target.
    EXPECT_FALSE(fs::exists(Data() / "out" / "not a zip"));
    // The same state still evaluates code after the errors above.
    EXPECT_EQ(Eval<int>("1 + 1"), 2);
}

TEST_F(UtilityLuaTest, TheSafeDecryptAndTheCutNeedNoError) {
    log.Clear();
    // The key has 10 bytes, which DecryptText would raise an error for; this variant returns nil
    // and logs a warning instead.
    EXPECT_EQ(Eval<bool>("GUtility.DecryptTextSafely('abcd', '0123456789') == nil"), true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DecryptTextSafely: AES key must be"));
    EXPECT_EQ(Eval<std::string>("GUtility.DecryptText(GUtility.EncryptText('hi', "
                                "'0123456789abcdef'), '0123456789abcdef')"),
              "hi");
    // A length below 3 counts as 2, negative ones too.
    Set("CJK", "ab\xE4\xB8\x96");
    // The two letters take 1 each and the CJK character 2, so the text measures 4. A limit of 3
    // has no room for the last character, and smaller limits count as 2, which still leaves "ab".
    for (int length : {-5, 0, 1, 3})
        EXPECT_EQ(Eval<std::string>("GUtility.GetStringCut(CJK, " + std::to_string(length) + ")"),
                  "ab")
            << length;
    EXPECT_EQ(Eval<std::string>("GUtility.GetStringCut(CJK, 4)"), "ab\xE4\xB8\x96");
    EXPECT_EQ(Eval<int>("GUtility.GetStringLength(CJK)"), 4);
}

// CompressZip returns success, length and the archive when given content, but only two values,
// with length 0, when the content is left out. The archive is then unpacked once from a string and
// once from a ByteBuffer. Reading the Int32 first puts the buffer's position just past its prefix,
// so unpacking has to start at the current position, and it must leave the position at the end.
TEST_F(UtilityLuaTest, CompressZipRoundTripsThroughUnZipFileInBothForms) {
    ASSERT_TRUE(Run(R"(
        ok, length, archive = GUtility.CompressZip('dir/hello.txt', 'hi\0there')
        count = select('#', GUtility.CompressZip('empty.txt'))
        noBytesOk, noBytesLength = GUtility.CompressZip('empty.txt')
        GUtility.UnZipFile(archive, OUT .. 'a/')
        local stream = ByteBuffer()
        stream:WriteInt32(7)
        stream:WriteBytes(archive)
        stream:ReadInt32()
        GUtility.UnZipFile(stream, OUT .. 'b/')
        streamAtEnd = stream.Position == stream.Length
    )"));
    EXPECT_EQ(Eval<bool>("ok"), true);
    // The reported length is the byte count of the archive, not of the 8 bytes of content.
    EXPECT_EQ(Eval<bool>("length == #archive and length > 0"), true);
    EXPECT_EQ(Eval<int>("count"), 2);
    EXPECT_EQ(Eval<bool>("noBytesOk and noBytesLength == 0"), true);
    EXPECT_EQ(Eval<bool>("streamAtEnd"), true);
    // Both forms must create the nested folder dir and keep the zero byte; the explicit length 8
    // stops the expected string from ending at it.
    for (const char* folder : {"a", "b"})
        EXPECT_EQ(ReadFile(Data() / "out" / folder / "dir" / "hello.txt"),
                  std::string("hi\0there", 8))
            << folder;
    // The same input always gives the same archive.
    EXPECT_EQ(Eval<bool>("select(3, GUtility.CompressZip('dir/hello.txt', 'hi\\0there')) == "
                         "archive"),
              true);
}

TEST_F(UtilityLuaTest, AnEntryThatStepsOutsideTheTargetIsNotWritten) {
    const std::string evil = "evil";
    // Relative to OUT, this name would land in the data folder itself, one level above the target.
    auto zip = host::ZipArchive::CreateWithEntry("../escaped.txt", std::as_bytes(std::span(evil)));
    // The size is passed because the archive holds zero bytes that would end a plain C string.
    Set("ZIP", std::string(reinterpret_cast<const char*>(zip.data()), zip.size()));
    // The entry is skipped without raising an error, and the target folder is still created,
    // empty.
    ASSERT_TRUE(Run("GUtility.UnZipFile(ZIP, OUT)"));
    EXPECT_FALSE(fs::exists(Data() / "escaped.txt"));
    EXPECT_TRUE(fs::is_directory(Data() / "out"));
    EXPECT_TRUE(fs::is_empty(Data() / "out"));
}

TEST_F(UtilityLuaTest, DateTimesAreComparablePrintableValues) {
    ASSERT_TRUE(Run(R"(
        a = DateTime(2024, 5, 6, 14, 10, 0)
        b = a:AddSeconds(60)
    )"));
    // 6 May 2024 is a Monday, which is day 1.
    EXPECT_EQ(Eval<std::string>("string.format('%d %d %d %d %d %d %d', a.Year, a.Month, a.Day, "
                                "a.Hour, a.Minute, a.Second, a.DayOfWeek)"),
              "2024 5 6 14 10 0 1");
    EXPECT_EQ(Eval<std::string>("tostring(b)"), "2024-05-06 14:11:00");
    // Subtracting two values gives a plain number of seconds, here the 60 that were added.
    EXPECT_EQ(Eval<bool>("a < b and a <= b and not (b < a) and b - a == 60"), true);
    // Separate objects are equal when their times are, and the seconds left out count as 0.
    EXPECT_EQ(Eval<bool>("a == DateTime(2024, 5, 6, 14, 10) and a ~= b"), true);
    EXPECT_EQ(Eval<bool>("DateTime(2024, 5, 6) == DateTime(2024, 5, 6, 0, 0, 0)"), true);
    // 1e9 is a float in Lua and must be accepted as a whole stamp. The round trip needs no pinned
    // zone, as both directions use the same offset.
    EXPECT_EQ(Eval<int64_t>("GUtility.DateTimeToTimeStamp(GUtility.TimeStampToDateTime(1e9))"),
              1000000000);
    EXPECT_EQ(Eval<int>("GUtility.GetNaturalDaysCount(DateTime(2024, 5, 6, 23, 59), "
                        "DateTime(2024, 5, 7, 0, 1))"),
              1);
    // From 14:10 to 13:00 the next day is 22 h 50 min, cut to 22.
    EXPECT_EQ(Eval<int>("GUtility.GetHoursCount(a, DateTime(2024, 5, 7, 13, 0))"), 22);
    ASSERT_TRUE(Run("GUtility.SyncTimeFromServer(1700000000)"));
    // The clock is not pinned here, so one second may pass between the sync and the reading.
    // ServerTime and ServerDateTime are read as fields, without a call.
    EXPECT_EQ(Eval<bool>("GUtility.ServerTime - 1700000000 <= 1 and "
                         "GUtility.DateTimeToTimeStamp(GUtility.ServerDateTime) >= 1700000000"),
              true);
    EXPECT_EQ(Eval<bool>("GUtility.serverTimeOffset ~= 0"), true);
    // Assigning in Lua writes the C++ static itself, which also clears the offset left by the
    // sync.
    ASSERT_TRUE(Run("GUtility.serverTimeOffset = 0"));
    EXPECT_EQ(host::GUtility::serverTimeOffset, 0);
}

TEST_F(UtilityLuaTest, FieldsPlatformAndFiles) {
    host::GUtility::SetDeviceIdentifierSource([] { return std::string(40, 'd'); });
    EXPECT_EQ(Eval<std::string>("GUtility.Device32BitCryptKey"), std::string(32, 'd'));
    ASSERT_TRUE(Run("GUtility.Device32BitCryptKey = string.rep('k', 32)"));
    EXPECT_EQ(host::GUtility::Device32BitCryptKey(), std::string(32, 'k'));
    ASSERT_TRUE(Run("GUtility.Device32BitCryptKey = nil"));
    EXPECT_EQ(host::GUtility::Device32BitCryptKey(), std::string(32, 'd'));

    OnPlatform("ios");
    EXPECT_EQ(Eval<std::string>("GUtility.GetPlatformName()"), "ios");
    EXPECT_EQ(Eval<std::string>("GUtility.GetPersistentDataPath()"), Data().string() + "/");
    ASSERT_TRUE(Run("GUtility.CreateDirectory(OUT .. 'x/y')"));
    std::ofstream(Data() / "one.txt") << "1";
    EXPECT_EQ(Eval<std::string>("table.concat(GUtility.GetFileNamesUnderPath(), ',')"), "one.txt");
    EXPECT_EQ(Eval<bool>("type(GUtility.GameVersion()) == 'string' and "
                         "math.type(GUtility.GameVersionCode()) == 'integer'"),
              true);
    // Not exported here.
    EXPECT_EQ(Eval<bool>("GUtility.ForceRebuildLayoutImmediate == nil"), true);
}

TEST_F(UtilityLuaTest, PhoneUtilityFromScripts) {
    OnPlatform("android");
    Fake("DeviceUDID", [](const JavaArgs&) { return JavaValue{std::string("lua-id")}; });
    Fake("ShareImageWithSystem", [](const JavaArgs&) { return JavaValue{int32_t{0}}; });
    std::ofstream(Data() / "shot.png") << "png";
    Set("SHOT", (Data() / "shot.png").string());
    ASSERT_TRUE(Run(R"(
        udid = PhoneUtility.DeviceUDID() .. '/' .. PhoneUtility.DeviceUDID('x')
        shares = {}
        PhoneUtility.ShareImageWithSystem(SHOT, 'title', function(kind, ok)
            shares[#shares + 1] = kind .. ':' .. tostring(ok)
        end)
        PhoneUtility.ShareImageWithSystem(SHOT .. '.none', 'title', function(kind, ok)
            shares[#shares + 1] = kind .. ':' .. tostring(ok)
        end)
        PhoneUtility.ShareImageWithSystem(SHOT, 'title')
        pressed = 0
        PhoneUtility.RegistOnAndroidBackKey(function(...) pressed = pressed + 1 + select('#', ...) end)
        authorized = false
        PhoneUtility.CheckNotificationAuthorization(function() authorized = true end)
    )"));
    EXPECT_EQ(Eval<std::string>("udid"), "lua-id/lua-id");
    EXPECT_EQ(Eval<std::string>("table.concat(shares, ',')"), "1:true,1:false");
    ASSERT_TRUE(host::AndroidBackKey::handler);
    host::AndroidBackKey::handler();
    EXPECT_EQ(Eval<int>("pressed"), 1);
    engine.RunFrames(3);
    EXPECT_EQ(Eval<bool>("authorized"), false);
    EXPECT_EQ(Eval<std::string>("PhoneUtility.GetSchemaUrl() .. PhoneUtility.GetLightGameDid()"),
              "");
}

// Scripts get the check as a host routine: a script task that yields it waits one frame, and the
// callback is never called.
TEST_F(UtilityLuaTest, CheckNotificationAuthorizationIsARoutineOfOneFrame) {
    ASSERT_TRUE(Run(R"(
        authorized = false
        routine = PhoneUtility.CheckNotificationAuthorization(function() authorized = true end)
        steps = {}
        function check()
            steps[#steps + 1] = 'yield'
            coroutine.yield(routine)
            steps[#steps + 1] = 'resumed'
        end
    )"));
    EXPECT_EQ(Eval<bool>("routine.done"), false);
    auto* tasks =
        engine::GameObject::Create("tasks")->AddComponent<host::Coroutines::CoreCoroutines>();
    auto check = lua::GetGlobal<lua::Function>(state, "check");
    ASSERT_TRUE(check);
    host::ScriptTaskExtension::StartCoroutine(*tasks, *check);
    EXPECT_EQ(Eval<std::string>("table.concat(steps, ',')"), "yield");
    engine.RunFrame();
    EXPECT_EQ(Eval<std::string>("table.concat(steps, ',')"), "yield,resumed");
    EXPECT_EQ(Eval<bool>("routine.done"), true);
    engine.RunFrames(2);
    EXPECT_EQ(Eval<bool>("authorized"), false);
}

// The screenshot members' callback shapes: a texture, and (kind, ok) with the file before the
// gallery; the routine form saves when a script task yields it.
TEST_F(UtilityLuaTest, ScreenshotsFromScripts) {
    engine::Screen::SetSize(4, 2);
    ASSERT_TRUE(Run(R"(
        shots = {}
        GUtility.ScreenShoot(function(t)
            shots[#shots + 1] = t.width .. 'x' .. t.height .. ' format ' .. t.format
        end)
        saves = {}
        local function record(tag)
            return function(kind, ok) saves[#saves + 1] = tag .. kind .. ':' .. tostring(ok) end
        end
        PhoneUtility.ScreenShot('g.png', 'l.png', record(''))
        PhoneUtility.ScreenShot(nil, nil)
        routine = PhoneUtility.TakeScreenshotAndSave(nil, 'r.png', record('routine '))
        function save() coroutine.yield(routine) end
    )"));
    auto* tasks =
        engine::GameObject::Create("tasks")->AddComponent<host::Coroutines::CoreCoroutines>();
    host::ScriptTaskExtension::StartCoroutine(*tasks,
                                              *lua::GetGlobal<lua::Function>(state, "save"));
    EXPECT_EQ(Eval<std::string>("table.concat(saves, ',')"), "");
    engine.RunFrame();
    engine::Screen::SetSize(1280, 720);
    EXPECT_EQ(Eval<std::string>("table.concat(shots, ',')"), "4x2 format 3") << "RGB24";
    EXPECT_EQ(Eval<std::string>("table.concat(saves, ',')"), "2:true,1:true,routine 2:true");
    for (const char* file : {"l.png", "r.png"})
        EXPECT_TRUE(fs::is_regular_file(Data() / file)) << file;
}

// Adds an echo server whose answer has the request's body as its own. The request's Content-Type
// comes back in X-Content-Type, because the answer's own type is text/plain. The route is set
// before the server starts, and BASE has no path, so scripts append '/echo'.
class UtilityLuaHttpTest : public UtilityLuaTest {
  protected:
    UtilityLuaHttpTest() {
        server.http().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Content-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "text/plain");
        });
        server.Start();
        Set("BASE", server.Url(""));
    }
    testing_support::LoopbackServer server;
};

// The call returns before the answer arrives. The script callback copies the request's fields into
// a global table, and frames are run until that table exists. A successful request has an empty
// string, not nil, as its error.
TEST_F(UtilityLuaHttpTest, HttpRequestRawJsonHandsTheRequestToTheScript) {
    ASSERT_TRUE(Run(R"(
        GUtility.HttpRequestRawJson(BASE .. '/echo', '{"a":1}', function(request)
            answer = {
                code = request.responseCode, text = request.downloadHandler.text,
                error = request.error, done = request.isDone,
                type = request:GetResponseHeader('X-Content-Type'),
            }
        end)
    )"));
    ASSERT_TRUE(RunFramesUntil([&] { return Eval<bool>("answer ~= nil") == true; }));
    EXPECT_EQ(Eval<int>("answer.code"), 200);
    EXPECT_EQ(Eval<std::string>("answer.text"), R"({"a":1})");
    EXPECT_EQ(Eval<std::string>("answer.error"), "");
    EXPECT_EQ(Eval<bool>("answer.done"), true);
    EXPECT_EQ(Eval<std::string>("answer.type"), "application/json");
}

// Two requests are in flight together, one built from a form and one from raw bytes. Setting
// contentType through rawRequest.uploadHandler works only if the property returns the handler that
// was assigned, which the echoed type confirms. The second SendWebRequest must raise an error
// without disturbing the first.
TEST_F(UtilityLuaHttpTest, EngineWebRequestWithFormsHandlersAndItsOperation) {
    ASSERT_TRUE(Run(R"(
        local form = Engine.WWWForm()
        form:AddField('name', 'a b')
        formRequest = Engine.WebRequest.Post(BASE .. '/echo', form)
        formOp = formRequest:SendWebRequest()

        rawRequest = Engine.WebRequest(BASE .. '/echo', 'POST')
        rawRequest.uploadHandler = Engine.UploadHandlerRaw('raw\0bytes')
        rawRequest.uploadHandler.contentType = 'application/x-test'
        rawRequest.timeout = 5
        rawRequest:SetRequestHeader('X-Unused', '1')
        rawOp = rawRequest:SendWebRequest()
        sameHandler = rawRequest.downloadHandler == rawRequest.downloadHandler
        twice = select(2, pcall(function() rawRequest:SendWebRequest() end))
    )"));
    ASSERT_TRUE(
        RunFramesUntil([&] { return Eval<bool>("formOp.isDone and rawOp.isDone") == true; }));
    // The space in the field value is sent as %20, not as a plus sign.
    EXPECT_EQ(Eval<std::string>("formRequest.downloadHandler.text"), "name=a%20b");
    EXPECT_EQ(Eval<std::string>("formRequest:GetResponseHeader('X-Content-Type')"),
              "application/x-www-form-urlencoded");
    // 3 + 1 + 5 bytes: the zero byte survives the way up and back.
    EXPECT_EQ(Eval<std::string>("rawRequest.downloadHandler.data"), std::string("raw\0bytes", 9));
    EXPECT_EQ(Eval<std::string>("rawRequest:GetResponseHeader('X-Content-Type')"),
              "application/x-test");
    // The operation leads back to its request, and its progress is exactly 1 once done.
    EXPECT_EQ(Eval<bool>("rawOp.webRequest == rawRequest and rawOp.progress == 1 and "
                         "rawRequest.timeout == 5 and not rawRequest.isHttpError and "
                         "not rawRequest.isNetworkError and rawRequest.responseCode == 200"),
              true);
    EXPECT_EQ(Eval<bool>("sameHandler"), true);
    EXPECT_NE(Eval<std::string>("twice").value_or("").find("already sent"), std::string::npos);
    ASSERT_TRUE(Run("rawRequest:Dispose()"));
    // After Dispose the Lua object still exists, but using its handler raises an error that names
    // the cause.
    EXPECT_NE(ErrorOf("return rawRequest.downloadHandler.text").find("after Dispose"),
              std::string::npos);
}

}  // namespace
