/*
 * Holds the exported Lua API to written lists: which classes exist, what members they have, what
 * may be written and whether each registration is described. Some tests build their own lua::State
 * and step a lua::Registration to its end; others use the ready state from ScriptHost, reading
 * state.Api() or running snippets in it. kOwnClasses, kToolkitEntries, kSoundEntries and kSurface
 * are the expected side, so a changed export usually needs a change there too. The last tests
 * cover values sent from scripts to components and the export of a new component type.
 */
#include <algorithm>
#include <any>
#include <cstdint>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptHost.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "host/script/BindCustom.h"
#include "host/script/ComponentClass.h"
#include "lua/Ref.h"
#include "support/Frames.h"

namespace {

using scripttest::ScriptHost;

TEST(ExportLists, RegistrationRunsOneSlicePerFrameThenCallsReadyOnce) {
    engine::LogCapture log;
    lua::State state;
    engine::Engine engine;
    int ready = 0;
    bool registeredWhenReady = false;
    lua::Registration registration(
        state, host::BindLists(),
        [&] {
            ++ready;
            // The snippet needs a host class, an engine type and a standard Lua library at once,
            // so the flag turns true only if the callback comes after all three are in place.
            registeredWhenReady =
                state.DoString("assert(LuaBridgeBase.Bind and Engine.Vector3 and string.format)");
        },
        {});
    // As the entry component drives it: a stepwise task, a few registrations per frame.
    struct Driver : engine::Behaviour {};
    auto* driver = engine::GameObject::Create("driver")->AddComponent<Driver>();
    // The lambda captures nothing and takes the registration as a parameter. A coroutine keeps its
    // parameters in its own frame, while captures would live in the closure object. The reference
    // stays valid because the registration is a local of the test and outlasts the frames run
    // below.
    auto slices = [](lua::Registration& r) -> engine::Task {
        // Step returns true once the lists are done, and until then the coroutine gives up the
        // rest of the frame. The 51 own classes alone take at least 13 steps of four, well above
        // the bound of five frames checked below.
        while (!r.Step(4))
            co_await engine::NextFrame{};
    };
    driver->StartCoroutine(slices(registration));
    const int64_t first = engine::Time::frameCount();
    // The cap of 100 frames keeps a stalled registration from hanging the test; the check on ready
    // then fails instead.
    support::RunFramesUntil(engine, [&] { return registration.Finished(); }, {.frames = 100});
    const int64_t frames = engine::Time::frameCount() - first;
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(registeredWhenReady);
    EXPECT_GT(frames, 5) << "the lists are spread over several frames";
    // Two more frames after the end show that the callback does not come a second time.
    engine.RunFrames(2);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(lua_gettop(state.L()), 0);
    // The streamed text is evaluated only when the check fails, and by then the log holds at least
    // one line, so front() has something to return.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.Lines().front().text;
}

// The host's own script classes, one registration function each.
const std::set<std::string> kOwnClasses = {
    "AudioManager",
    "LuaBridgeBase",
    "LuaBridgeDragable",
    "LuaBridgeApplication",
    "LuaBridgeType",
    "BehaviourFunc",
    "ReferGameObjects",
    "ChannelDefines",
    "GameSDK",
    "InterstitialAd",
    "PhoneUtility",
    "RewardAd",
    "SDKAccount",
    "XRes",
    "GamePrefs",
    "GUtility",
    "DateTime",
    "OrvelSDK_SignInWithApple",
    "Updater",
    "UpdaterHander",
    "Updater.UpdateStage",
    "UpdaterHander.ConfirmResult",
    "LoopType",
    "Ease",
    "RotateMode",
    "Tween",
    "Tweener",
    "Sequence",
    "Tweens",
    "FloatTweener",
    "ColorTweener",
    "Vector3Tweener",
    "PathTweener",
    "Vector2Tweener",
    "RotationTweener",
    "AudioConfig",
    "AudioConfig.VolumeType",
    "ScrollPool",
    "ScrollPool.Padding",
    "VerticalScrollPool",
    "HorizontalScrollPool",
    "GridScrollPool",
    "GridScrollPool.Axis",
    "UILocalize",
    "TextPro",
    "CameraShake",
    "SkeletonAnimation",
    "SkeletonGraphic",
    "AnimationState",
    "TrackEntry",
    "IAnimationStateComponent",
};

// The sound exports close the engine list, after the toolkit.
const char* const kSoundEntries[] = {"Engine.AudioClip", "Engine.AudioListener",
                                     "Engine.AudioSource"};
// Signed, because it is subtracted from iterators below. It follows the array above, so a new
// sound export at the end of the engine list needs only its name added there.
constexpr long kSoundTail = static_cast<long>(std::size(kSoundEntries));

TEST(ExportLists, UiListIsTheToolkitBeforeTheSoundTailOfTheEngineListAndAdListIsEmpty) {
    auto engineList = host::EngineBindList::GetBindList();
    auto ui = host::UIBindList::GetBindList();
    // Has to stop the test on failure, since the next check would otherwise form an iterator
    // before the start of the list. With 100 engine entries and 40 toolkit entries, the compared
    // range runs from 100 - 3 - 40 = 57 up to, but not including, 97.
    ASSERT_LE(ui.size() + kSoundTail, engineList.size());
    EXPECT_TRUE(std::equal(ui.begin(), ui.end(),
                           engineList.end() - kSoundTail - static_cast<long>(ui.size())));
    EXPECT_TRUE(host::AdBindList::GetBindList().empty());
    // Compares the number of registrations only. The names themselves are looked up by the surface
    // test further down, row by row.
    EXPECT_EQ(host::BindCustom::GetBindList().size(), kOwnClasses.size());
}

// The script names of what a list registers (classes and enums).
std::set<std::string> NamesRegisteredBy(const lua::ExportList& list) {
    // Each call starts from a new state, so names from an earlier list cannot show up in this
    // result.
    engine::LogCapture log;
    lua::State state;
    lua::Registration registration(state, {list}, {}, {});
    // Asking for one more than what remains lets a single step cover the whole list, and keeps the
    // request above zero when the list is empty. The loop carries on for as long as Step reports
    // unfinished work.
    while (!registration.Step(registration.Remaining() + 1)) {
    }
    std::set<std::string> names;
    for (const auto& c : state.Api().Classes())
        names.insert(c->name);
    return names;
}

// The interface toolkit's entries, as scripts name them.
const char* const kToolkitEntries[] = {
    "Engine.EventSystem",
    "Engine.EventTrigger",
    "Engine.EventTrigger.TriggerEvent",
    "Engine.EventTrigger.Entry",
    "Engine.EventTriggerType",
    "Engine.BaseEventData",
    "Engine.PointerEventData",
    "Engine.UIBehaviour",
    "Engine.Selectable",
    "Engine.Selectable.Transition",
    "Engine.Button",
    "Engine.Button.ButtonClickedEvent",
    "Engine.Dropdown",
    "Engine.Dropdown.DropdownEvent",
    "Engine.Graphic",
    "Engine.GraphicRaycaster",
    "Engine.MaskableGraphic",
    "Engine.Image",
    "Engine.InputField",
    "Engine.InputField.SubmitEvent",
    "Engine.InputField.OnChangeEvent",
    "Engine.Mask",
    "Engine.RawImage",
    "Engine.Scrollbar",
    "Engine.Scrollbar.ScrollEvent",
    "Engine.ScrollRect",
    "Engine.ScrollRect.ScrollRectEvent",
    "Engine.Slider",
    "Engine.Slider.SliderEvent",
    "Engine.Text",
    "Engine.Toggle",
    "Engine.Toggle.ToggleEvent",
    "Engine.ToggleGroup",
    "Engine.AspectRatioFitter",
    "Engine.CanvasScaler",
    "Engine.LayoutGroup",
    "Engine.GridLayoutGroup",
    "Engine.GridLayoutGroup.Constraint",
    "Engine.HorizontalOrVerticalLayoutGroup",
    "Engine.HorizontalLayoutGroup",
    "Engine.VerticalLayoutGroup",
    "Engine.LayoutElement",
    "Engine.BaseMeshEffect",
    "Engine.Shadow",
    "Engine.Outline",
};

TEST(ExportLists, TheToolkitAndSoundListsRegisterTheirEntries) {
    auto engineList = host::EngineBindList::GetBindList();
    auto ui = host::UIBindList::GetBindList();
    const auto toolkitEnd = engineList.end() - kSoundTail;
    // The three slices all start at the beginning of the list, so later entries still find
    // whatever earlier ones registered. Each slice adds one group: head stops before the toolkit,
    // withToolkit stops before the sound tail, and the full list has both. A name belongs to a
    // group if the longer slice has it and the shorter one does not.
    lua::ExportList head(engineList.begin(), toolkitEnd - static_cast<long>(ui.size()));
    lua::ExportList withToolkit(engineList.begin(), toolkitEnd);
    std::set<std::string> before = NamesRegisteredBy(head);
    std::set<std::string> toolkit = NamesRegisteredBy(withToolkit);
    std::set<std::string> all = NamesRegisteredBy(engineList);
    // The written count catches a name dropped from the array by accident, which the loop below
    // could not notice. The loop goes one way only, from the array to the registered names.
    EXPECT_EQ(std::size(kToolkitEntries), 45u);
    for (const char* entry : kToolkitEntries)
        EXPECT_TRUE(toolkit.contains(entry) && !before.contains(entry)) << entry;
    for (const char* entry : kSoundEntries)
        EXPECT_TRUE(all.contains(entry) && !toolkit.contains(entry)) << entry;
}

class Exports : public ScriptHost {};

// One exported own class as script authors are promised it. Fields carry their access after a
// colon (r, w, rw); an enum lists its members as statics.
struct Row {
    const char* name;
    // True means that scripts can call the class by its name without arguments, as
    // ClassesWithAConstructorAreCallable does.
    bool constructor;
    // Names separated by spaces, in no special order. Enum values and static functions share this
    // column.
    const char* statics;
    const char* methods;
    const char* fields;
};

// Long columns are split into adjacent string literals, which C++ joins with nothing between them.
// Each piece that is followed by another must therefore end in a space: without it, "Rewind Goto"
// and "Complete Kill" would give the single word "GotoComplete". A field needs its access code as
// well, since "clip:r" and "clip:rw" are different words to the comparison.
constexpr Row kSurface[] = {
    {"AudioManager", true, "Play Stop RegisterConfig SetVolumeLevel GetVolumeLevel Mute", "",
     "objectContainer:rw Instance:r"},
    {"LuaBridgeBase", false, "Bind", "", ""},
    {"LuaBridgeDragable", false, "", "", ""},
    {"LuaBridgeApplication", false, "", "", ""},
    {"LuaBridgeType", false, "Base Application Dragable", "", ""},
    {"BehaviourFunc", false,
     "Start OnDestroy Update OnApplicationFocus OnApplicationPause OnApplicationQuit OnBeginDrag "
     "OnDrag OnEndDrag OnAnimatorStateEnter OnAnimatorStateExit Max",
     "", ""},
    {"ChannelDefines", true, "GetChannelID GetChannelName GetRewardAdID", "", ""},
    {"GameSDK", true,
     "AFTrack EventCommonHeader EventTrack GetAbConfig GetFBUserId GetSSID InitFB IsFBLogin "
     "LoginFB LogoutFB LogoutFBiOS SetPlayerPrefs",
     "", ""},
    {"InterstitialAd", false, "", "WatchInterstitialAd IsLoadedInterstitial LoadInterstitial",
     "onAdLoaded:rw onAdFailedToLoad:rw onAdOpen:rw onAdFailedToShow:rw onAdShowSucceeded:rw "
     "onAdClose:rw onAdClicked:rw adUnitId:rw adPlacement:rw"},
    {"PhoneUtility", false,
     "AlertDialog AndroidID CancelNotification CheckNotificationAuthorization ClearArchive "
     "ClearDeviceID CopyToSystem Country DeviceUDID FixAndroidOCrash ForceQuit GetLightGameDid "
     "GetSchemaUrl GoComment HasReadWritePermission IDFA IsPlayWithWifi JumpToSchemaUrl Language "
     "MUID MacAddress NSLog RegistOnAndroidBackKey RegisterNotificationChannel "
     "RemoveDeliveredNotification RemoveScheduledNotification RequestReadWritePermission "
     "ScheduleNotification ScheduleRepeatNotification ScreenShot SendNotification "
     "SendRepeatNotification SetAndroidFullScreen SetDeviceUDID ShareImageWithSystem "
     "TakeScreenshotAndSave ToSelfSetting",
     "", ""},
    {"RewardAd", false, "", "IsLoaded Watch WatchWithScene CreateAndLoadRewardedAd",
     "adUnitId:rw adPlacement:rw onAdLoaded:rw onAdFailedToLoad:rw onAdShow:rw "
     "onAdFailedToShow:rw onAdComplete:rw onAdClose:rw onEarnedReward:rw"},
    {"SDKAccount", true,
     "GetDeviceRealNameVerifiedInfo Init IsVisitor NormalLogin RealNameVerified SwitchAccount "
     "VisitAccountBind",
     "", ""},
    {"Updater", true,
     "BeginUpdate Clear GetGateWayParam GetGateWayProfileParam HasInner SetUpdaterHander", "",
     "httpTimeout:rw gatewayParams:rw gatewayProfileParams:rw"},
    {"UpdaterHander", true, "", "handleProgressUI handleComfirm initFileDownloadInfo Clear",
     "onUpdateStageChanged:w onHandleComfirm:rw currentConfirmResult:rw TotalByte:rw "
     "TotalMegabyte:rw DownloadedByte:rw CurrentDownloadResByte:rw ForceUpdateURL:rw "
     "LastNodeProcess:rw LastNodeTime:rw TimeThreshold:rw AverageCount:rw DownloadSpeedFormat:rw "
     "Progress:rw LastInfo:rw MAX_AVERAGE_COUNT:r AverageList:r"},
    {"XRes", false, "Load LoadMulti LoadScene LoadSceneSync UnloadUnusedAssets", "", ""},
    {"GamePrefs", true, "GetInt GetString Load Save SetInt SetString", "", ""},
    {"GUtility", false,
     "CompressZip ComputeFileChecksum CrcHash CreateDirectory DateTimeToTimeStamp DecryptText "
     "DecryptTextSafely EncodeNonAsciiCharacters EncodeXY EncryptText FilterEmojiString "
     "ForceRebuildLayoutImmediate GameVersion GameVersionCode GetFileNamesUnderPath GetHoursCount "
     "GetNaturalDaysCount "
     "GetPersistentDataPath GetPlatformName GetStringCut GetStringLength HashString "
     "HttpRequestRawJson LoadBytesFromStreamingAssets LoadTextFromStreamingAssets Md5Sum "
     "NoCacheUrl RayCastUI ScreenShoot StringHasEmoji SyncTimeFromServer TimeStampToDateTime "
     "UnZipFile "
     "iclock",
     "", "serverTimeOffset:rw Device32BitCryptKey:rw ServerTime:r ServerDateTime:r"},
    {"OrvelSDK_SignInWithApple", true, "GetOSVersion Init Login", "", ""},
    {"Updater.UpdateStage", false,
     "None LocalVersion FetchVersion FetchManifest CheckChange DownloadRes DownloadApk "
     "ExternalRes FetchNews CheckDataIntegrity Finish DiskFull LagNet Unknow",
     "", ""},
    {"UpdaterHander.ConfirmResult", false, "NONE OK CANCEL BREAK", "", ""},
    {"LoopType", false, "Restart Yoyo Incremental", "", ""},
    {"Ease", false,
     "Linear InSine OutSine InOutSine InQuad OutQuad InOutQuad InCubic OutCubic InOutCubic InQuart "
     "OutQuart InOutQuart InQuint OutQuint InOutQuint InExpo OutExpo InOutExpo InCirc OutCirc "
     "InOutCirc InBack OutBack InOutBack InElastic OutElastic InOutElastic InBounce OutBounce "
     "InOutBounce Custom",
     "", ""},
    {"RotateMode", false, "Fast FastBeyond360 WorldAxisAdd LocalAxisAdd", "", ""},
    {"Tween", false, "",
     "SetEase SetLoops SetDelay SetRelative SetSpeedBased SetUpdate SetId SetAutoKill OnStart "
     "OnUpdate OnStepComplete OnComplete OnKill OnWaypointChange Play Pause Restart Rewind Goto "
     "Complete Kill IsActive IsPlaying IsComplete Elapsed Duration CompletedLoops",
     "id:r"},
    {"Tweener", false, "", "From", ""},
    {"Sequence", false, "",
     "Append Join Insert Prepend AppendInterval PrependInterval AppendCallback InsertCallback "
     "PrependCallback",
     ""},
    {"Tweens", false,
     "To ToDouble ToInt ToLong ToUInt ToULong ToString ToColor ToQuaternion ToRect ToRectOffset "
     "ToVector2 ToVector3 ToVector4 Move LocalMove Scale Rotate LocalRotate Path LocalPath Color "
     "Fade Sequence Kill KillAll Pause Play Restart Rewind Complete Goto",
     "", ""},
    {"FloatTweener", false, "", "From ChangeEndValue", "startValue:r endValue:r"},
    {"ColorTweener", false, "", "From ChangeEndValue", "startValue:r endValue:r"},
    {"Vector3Tweener", false, "", "From ChangeEndValue", "startValue:r endValue:r"},
    {"PathTweener", false, "", "", "waypoints:r PathLength:r"},
    {"Vector2Tweener", false, "", "From ChangeEndValue", "startValue:r endValue:r"},
    {"RotationTweener", false, "", "", "mode:r startValue:r endValue:r"},
    {"AudioConfig", true, "", "", "clip:rw loop:rw volume:rw"},
    {"AudioConfig.VolumeType", false, "NORMAL MINOR FREQUENT END", "", ""},
    {"ReferGameObjects", false, "", "Get SaveCache GetCache HasKey",
     "names:rw monos:rw isDestroyed:rw Length:r"},
    {"ScrollPool", false, "",
     "OnInitFinish InitPool ReloadConfig SetListPivot SetListAtIndex GetTargetPos InitListSize "
     "GetStartIndex GetCurView InitCardPosAndName GetMaxPoolSize SetPadding _RefreshList",
     "scrollRect:rw scrollList:rw prefab:rw keepPrefab:rw padding:rw locationOffset:rw "
     "cardSize:rw"},
    {"ScrollPool.Padding", true, "", "", "left:rw right:rw top:rw bottom:rw"},
    {"VerticalScrollPool", false, "",
     "SetListPivot GetMaxPoolSize InitListSize GetStartIndex InitCardPosAndName GetTargetPos",
     "spacing:rw"},
    {"HorizontalScrollPool", false, "",
     "SetListPivot GetMaxPoolSize InitListSize GetStartIndex InitCardPosAndName GetTargetPos "
     "RefreshList",
     "spacing:rw"},
    {"GridScrollPool", false, "",
     "SetListPivot GetMaxPoolSize InitListSize GetStartIndex InitCardPosAndName GetTargetPos",
     "spacing:rw startAxis:rw"},
    {"GridScrollPool.Axis", false, "Horizontal Vertical", "", ""},
    {"UILocalize", false, "", "", "key:rw is_sprite:rw textLocalizeFunc_:w spriteLocalizeFunc_:w"},
    {"TextPro", false, "", "SetVerticesDirty OnPointerClick OnPointerDown OnPointerUp",
     "linkColor:rw onHrefClick:w funLoadSprite:w"},
    {"CameraShake", false, "", "Shake Stop", "isShaking:r"},
    {"SkeletonAnimation", false, "", "",
     "skeletonData:rw AnimationState:r timeScale:rw useUnscaledTime:rw pixelsPerUnit:rw"},
    {"SkeletonGraphic", false, "", "",
     "skeletonData:rw AnimationState:r timeScale:rw useUnscaledTime:rw pixelsPerUnit:rw"},
    {"AnimationState", false, "",
     "SetAnimation AddAnimation SetEmptyAnimation AddEmptyAnimation SetEmptyAnimations ClearTrack "
     "ClearTracks GetCurrent SetMix",
     "timeScale:rw defaultMix:rw onStart:w onInterrupt:w onEnd:w onComplete:w onEvent:w"},
    {"TrackEntry", false, "", "",
     "animationName:r trackIndex:r loop:rw timeScale:rw trackTime:rw animationStart:rw "
     "animationEnd:rw mixDuration:rw delay:rw isComplete:r onStart:w onInterrupt:w onEnd:w "
     "onComplete:w onEvent:w"},
    {"IAnimationStateComponent", false, "", "", "AnimationState:r"},
};

// Splits on white space, so "clip:rw loop:rw volume:rw" gives three words and an empty column
// gives an empty set. Being a set, the result drops repeats and ignores the order in the row.
std::set<std::string> Words(std::string_view text) {
    std::set<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;)
        words.insert(w);
    return words;
}

const char* AccessCode(lua::Access access) {
    switch (access) {
        case lua::Access::ReadOnly:
            return "r";
        case lua::Access::WriteOnly:
            return "w";
        // Read-write leaves the switch for the shared return below, so each path returns a string.
        // With no default label, a compiler can warn when a new access kind is not handled here.
        case lua::Access::ReadWrite:
            break;
    }
    return "rw";
}

// The common form of both sides: Listed fills it from a row and Registered from the live class, so
// that plain set comparison shows what is missing or extra.
struct Surface {
    bool constructor = false;
    std::set<std::string> statics, methods, fields;
};

Surface Listed(const Row& row) {
    return {row.constructor, Words(row.statics), Words(row.methods), Words(row.fields)};
}

// What the registrations export for a class.
Surface Registered(const lua::ApiClass& c) {
    Surface out;
    // Enum values are kept apart from the members, so they are added to the statics here to match
    // the single column in the rows.
    for (const auto& [name, value] : c.enumValues)
        out.statics.insert(name);
    for (const lua::ApiMember& m : c.members) {
        switch (m.kind) {
            case lua::MemberKind::Constructor:
                out.constructor = true;
                break;
            case lua::MemberKind::StaticFunction:
                out.statics.insert(m.name);
                break;
            case lua::MemberKind::Method:
                out.methods.insert(m.name);
                break;
            // Left out of the surface, so adding or removing a metamethod does not call for a
            // change in the rows.
            case lua::MemberKind::MetaMethod:
                break;
            // The remaining kinds are treated as fields and carry their access: a read-only Length
            // becomes "Length:r".
            default:
                out.fields.insert(m.name + ":" + AccessCode(m.access));
        }
    }
    return out;
}

// Both ways: every listed member is registered, and nothing is registered that is not listed.
TEST_F(Exports, OwnClassesExportExactlyTheirListedSurface) {
    for (const Row& row : kSurface) {
        const lua::ApiClass* c = state.Api().Find(row.name);
        // Ends the test at the first class that is not found, because the pointer is dereferenced
        // next. Rows after it are then not compared.
        ASSERT_NE(c, nullptr) << row.name;
        Surface got = Registered(*c);
        Surface listed = Listed(row);
        EXPECT_EQ(got.constructor, listed.constructor) << row.name;
        EXPECT_EQ(got.statics, listed.statics) << row.name << " statics";
        EXPECT_EQ(got.methods, listed.methods) << row.name << " instance members";
        EXPECT_EQ(got.fields, listed.fields) << row.name << " fields";
    }
}

TEST_F(Exports, EveryOwnClassHasARow) {
    // Covers what the surface test cannot see: that one walks the rows, so an own class without a
    // row would never be compared. With DateTime excused, the 51 own classes need 50 rows.
    std::set<std::string> rows;
    for (const Row& row : kSurface)
        rows.insert(row.name);
    // DateTime is the platform's date type that GUtility's time members take and give.
    for (const std::string& own : kOwnClasses)
        EXPECT_TRUE(rows.contains(own) || own == "DateTime") << own;
}

TEST_F(Exports, EnumTablesAndClassConstantsAreReadOnly) {
    // Pairs of a write and the error it must raise. They cover an existing enum value, a new key
    // in an enum table, a nested enum, and a class constant reached through the class and through
    // an instance.
    const std::pair<const char*, const char*> writes[] = {
        {"BehaviourFunc.Start = 5", "BehaviourFunc.Start is read-only"},
        {"LuaBridgeType.Extra = 3", "LuaBridgeType.Extra is read-only"},
        {"Updater.UpdateStage.Finish = 0", "Updater.UpdateStage.Finish is read-only"},
        {"UpdaterHander.MAX_AVERAGE_COUNT = 3", "UpdaterHander.MAX_AVERAGE_COUNT is read-only"},
        {"UpdaterHander().MAX_AVERAGE_COUNT = 3", "UpdaterHander.MAX_AVERAGE_COUNT is read-only"},
    };
    for (auto [write, message] : writes) {
        // The write runs inside pcall, so its error comes back as e instead of ending the snippet.
        // The search starts at 1 with the plain flag set, since the dot and hyphen in the messages
        // would otherwise be pattern characters. Searching, rather than comparing, allows for the
        // position Lua may put in front. The last argument of assert shows the error that was
        // really raised.
        std::string code = std::string("local ok, e = pcall(function() ") + write +
                           " end) assert(not ok and e:find([[" + message + "]], 1, true), e)";
        EXPECT_TRUE(Run(code)) << write;
    }
    // A refused write must also leave the tables as they were: Start is not 5, Extra was not added
    // and the constant is not 3.
    EXPECT_TRUE(
        Run("assert(BehaviourFunc.Start == 0 and LuaBridgeType.Extra == nil and "
            "UpdaterHander.MAX_AVERAGE_COUNT == 10 and "
            "UpdaterHander().MAX_AVERAGE_COUNT == 10)"));
}

TEST_F(Exports, ClassesWithAConstructorAreCallable) {
    for (const Row& row : kSurface) {
        if (!row.constructor) continue;
        // For a nested class the full dotted name is called, so that row runs
        // "assert(ScrollPool.Padding() ~= nil)".
        std::string code = std::string("assert(") + row.name + "() ~= nil)";
        EXPECT_TRUE(Run(code)) << row.name;
    }
}

// Script authors read the dump: every registration says what it is and names what it takes.
TEST(ExportLists, EveryRegistrationIsDescribedAndNamesItsParameters) {
    engine::LogCapture log;
    lua::State state;
    lua::Registration registration(state, host::BindLists(), {}, {});
    while (!registration.Step(registration.Remaining() + 1)) {
    }
    // A registration whose names do not fit its parameters fails whole, and says so.
    ASSERT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.Lines().front().text;
    for (const auto& c : state.Api().Classes()) {
        // An entry with an empty name needs no summary of its own, but its members are still
        // checked below and are reported by their bare names.
        if (!c->name.empty()) {
            EXPECT_FALSE(c->summary.empty()) << c->name;
        }
        for (const lua::ApiMember& m : c->members) {
            std::string where = (c->name.empty() ? "" : c->name + ".") + m.name;
            if (m.kind == lua::MemberKind::MetaMethod) continue;
            EXPECT_FALSE(m.summary.empty()) << where;
            // Each overload needs one name per parameter and a summary of its own. Members without
            // overloads skip the loop and need only the summary checked above. Messages count
            // overloads from 1.
            for (size_t i = 0; i < m.overloads.size(); ++i) {
                const lua::ApiSignature& s = m.overloads[i];
                EXPECT_EQ(s.names.size(), s.params.size()) << where << " overload " << i + 1;
                EXPECT_FALSE(s.summary.empty()) << where << " overload " << i + 1;
            }
        }
    }
}

TEST_F(Exports, EveryEngineEntryIsUnderTheEngineTable) {
    for (const auto& c : state.Api().Classes()) {
        // Works from the registered classes back to the lists, the opposite way to the surface
        // test. A new host class outside the Engine table fails here until it is added to
        // kOwnClasses. Nameless entries and names that begin with "Test" are passed over, and
        // ByteBuffer is the one other name allowed at the top level.
        if (c->name.empty() || c->name.starts_with("Test")) continue;
        bool own = c->name.starts_with("Engine.") || kOwnClasses.contains(c->name) ||
                   c->name == "ByteBuffer";
        EXPECT_TRUE(own) << c->name;
    }
    EXPECT_TRUE(Run(
        "assert(type(Engine.Debug.Log) == 'function' and Engine.GameObject and Engine.Animator)"));
}

// Records each message with the kind its value arrived as.
struct Listener : engine::Component {
    void OnMessage(std::string_view name, const std::any& value) override {
        heard.push_back(std::string(name) + " " + Describe(value));
    }
    // The pointer form of any_cast gives null unless the stored type matches exactly, so the order
    // of the tests does not matter. A plain 32-bit int would come out as "other", which is how the
    // test would notice a changed number type.
    static std::string Describe(const std::any& value) {
        if (!value.has_value()) return "none";
        // The length is printed too, so text cut short at a zero byte would show in the result.
        if (const auto* s = std::any_cast<std::string>(&value))
            return "string[" + std::to_string(s->size()) + "] " + *s;
        if (const auto* b = std::any_cast<bool>(&value)) return *b ? "bool true" : "bool false";
        if (const auto* i = std::any_cast<int64_t>(&value)) return "int64 " + std::to_string(*i);
        if (const auto* d = std::any_cast<double>(&value)) return "double " + std::to_string(*d);
        if (const auto* r = std::any_cast<lua::Ref>(&value))
            return std::string("ref ") + lua_typename(r->MainThread(), r->Type());
        return "other";
    }
    std::vector<std::string> heard;
};

TEST_F(Exports, MessagesFromScriptsCarryTheirValuesAsPlainValues) {
    auto* go = engine::GameObject::Create("listener");
    auto* listener = go->AddComponent<Listener>();
    // The raw literal leaves the \0 for Lua to read, so a real zero byte is sent. "42" must stay a
    // string, and math.maxinteger must arrive whole, which it could not do by way of a double. An
    // explicit nil and a missing argument have to look the same. The last call goes through the
    // transform and must still reach the listener on its object.
    ASSERT_TRUE(Run(R"lua(
        local go = Engine.GameObject.Find("listener")
        go:SendMessage("text", "3_no fill")
        go:SendMessage("digits", "42")
        go:SendMessage("bytes", "a\0b")
        go:SendMessage("count", 7)
        go:SendMessage("big", math.maxinteger)
        go:SendMessage("ratio", 0.5)
        go:SendMessage("flag", false)
        go:SendMessage("nothing", nil)
        go:SendMessage("bare")
        go:SendMessage("table", {})
        go.transform:SendMessage("from a component", "hi")
    )lua"));
    // The bytes entry is built with its length, because a string made from a bare literal would
    // end at the zero byte. The 19 is 16 characters for "bytes string[3] " plus the 3 sent.
    // std::to_string prints six decimals, hence 0.500000 for the ratio.
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"text string[9] 3_no fill", "digits string[2] 42",
                                        std::string("bytes string[3] a\0b", 19), "count int64 7",
                                        "big int64 9223372036854775807", "ratio double 0.500000",
                                        "flag bool false", "nothing none", "bare none",
                                        "table ref table", "from a component string[2] hi"}));
}

// Another engineer's component, exported by one line, is reachable by class from scripts.
struct Turret : engine::Behaviour {
    int shots = 0;
};

TEST_F(Exports, ComponentsOfOtherEngineersExportByOneLine) {
    // Has to come before the script runs, since the script uses Turret as a global class. The
    // member pointer ties the script's shots to the C++ field.
    host::ComponentClass<Turret>(state, "Turret").Field("shots", &Turret::shots);
    // rawequal ignores any __eq metamethod, so the lookups by class, by name and by base class
    // must all return the very same Lua object. Asking for Engine.Behaviour therefore may not
    // produce a second wrapper for the same component.
    ASSERT_TRUE(Run(R"lua(
        local go = Engine.GameObject("tower")
        local turret = go:AddComponent(Turret)
        turret.shots = 3
        assert(rawequal(go:GetComponent(Turret), turret) and rawequal(go:GetComponent("Turret"), turret))
        assert(turret.enabled and rawequal(turret.gameObject, go), "behaviour members reach it")
        assert(rawequal(go:GetComponent(Engine.Behaviour), turret), "found as its base, seen as itself")
    )lua"));
    auto* go = engine::GameObject::Find("tower");
    ASSERT_NE(go, nullptr);
    // Reads the field from the C++ side, which shows that the script wrote to the component itself
    // and not to a value kept in Lua.
    EXPECT_EQ(go->GetComponent<Turret>()->shots, 3);
}

}  // namespace
