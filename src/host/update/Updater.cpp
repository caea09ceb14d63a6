/*
 * Runs an update pass as a coroutine: it settles the local resource version, asks the gateway for
 * parameters and the newest client, then asks for the newest resource version and updates the
 * resources if needed. The steps talk through members: flag_ holds the latest decision, has_error_
 * a failure that ends the pass. Progress reaches the handler through _Report, so a handler must be
 * set before BeginUpdate. Each stop or restart raises passSerial_, by which a pass notices that it
 * is no longer the current one.
 */
#include "host/update/Updater.h"

#include <charconv>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "host/boot/ChannelDefines.h"
#include "host/boot/Coroutines.h"
#include "host/boot/GamePrefs.h"
#include "host/boot/GameVersion.h"
#include "host/boot/JsonValue.h"
#include "host/res/XRes.h"
#include "host/update/UpdateRequests.h"
#include "host/update/UpdaterHander.h"
#include "host/util/GUtility.h"

namespace host {

namespace {

constexpr std::string_view VERSION_KEY = "Version";
constexpr std::string_view INNER_AREA = "inner";

int64_t UnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// A decimal int, or 0 when the text is not one.
int32_t ParseVersionCode(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops after 12 and gives 0, as does a number too large
    // for int32_t.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Gateway answers nest a few levels; copying a value that nests deeper would recurse once per
// level, so such text is refused before it is parsed.
constexpr size_t MAX_ANSWER_NESTING = 64;

nlohmann::json ParseAnswer(std::string_view text) {
    if (engine::JsonNesting::Exceeds(text, MAX_ANSWER_NESTING)) {
        // Thrown as a JSON exception so that the handlers which catch parse errors cover this case
        // too.
        throw nlohmann::json::out_of_range::create(
            406, fmt::format("the text nests deeper than {0} levels", MAX_ANSWER_NESTING),
            static_cast<const nlohmann::json*>(nullptr));
    }
    return nlohmann::json::parse(text);
}

std::string ParamOf(const std::optional<nlohmann::json>& params, std::string_view key) {
    if (!params) throw std::runtime_error("no parameters");
    // Throws when the key is missing and also when its value is not a string, so a bare number
    // counts as a failure.
    return params->at(std::string(key)).get<std::string>();
}

}  // namespace

void Updater::SetUpdaterHander(std::shared_ptr<UpdaterHander> hander) {
    updaterHander_ = std::move(hander);
    // A pass cannot report to nobody.
    if (!updaterHander_ && Running()) {
        engine::Log::Warning("Updater.SetUpdaterHander: handler removed, the running pass stops");
        _StopPass();
    }
}

void Updater::BeginUpdate(bool verifyLocalManifest) {
    if (!updaterHander_) {
        engine::Log::Error("Updater.BeginUpdate: no UpdaterHander set, no update starts");
        return;
    }
    _StopPass();
    // Read after _StopPass, which raises the serial. If a listener calls BeginUpdate or Clear
    // during the first step, the serial has moved on and this handle must not be stored over the
    // newer state.
    uint64_t serial = passSerial_;
    engine::TaskHandle handle = Coroutines::Run(_RunPass(verifyLocalManifest));
    // A listener may have started another pass within the first step; that one is current.
    if (serial == passSerial_) currentCorutine = handle;
}

void Updater::Clear() {
    if (updaterHander_) {
        updaterHander_->Clear();
        updaterHander_.reset();
    }
    _StopPass();
}

bool Updater::Running() {
    return currentCorutine && engine::Component::IsRunning(currentCorutine);
}

void Updater::_StopPass() {
    // The handle alone does not cover a stop that comes from a listener, while the pass itself is
    // on the call stack. The raised serial does: _Report compares it when the listener returns and
    // throws.
    ++passSerial_;
    if (currentCorutine) Coroutines::StopCoroutine(currentCorutine);
    currentCorutine = {};
}

std::string Updater::GetGateWayParam(std::string_view key) {
    try {
        return ParamOf(gatewayParams, key);
    } catch (const std::exception& e) {
        engine::Log::Error("GetGateWayParam failed, cannot find the key: {0}, Exception: {1}", key,
                           e.what());
        return "";
    }
}

// Unlike GetGateWayParam, a failed lookup is not logged here.
std::string Updater::GetGateWayProfileParam(std::string_view key) {
    try {
        return ParamOf(gatewayProfileParams, key);
    } catch (const std::exception&) {
        return "";
    }
}

bool Updater::HasInner() {
    // False until _CheckUpdate has read a version answer.
    return newVersion_ && newVersion_->area == INNER_AREA;
}

bool Updater::ReadGatewayParams(std::string_view text) {
    try {
        // The parameters are the first element of "data". They are stored before the profile is
        // read because GetGateWayParam looks in this member. A missing profile comes back as empty
        // text, which the parser refuses, so it fails the whole answer.
        gatewayParams = ParseAnswer(text).at("data").at(0);
        // Profile text that is not a JSON object fails the parameters like a bad body does.
        auto profile = ParseAnswer(GetGateWayParam("profile"));
        gatewayProfileParams = json_value::Object(profile, "profile");
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Already stored above, so they are taken back; a half-read answer must not serve later
        // lookups.
        gatewayParams.reset();
        engine::Log::Error("Updater._CheckVerFetch Exception : {0}", e.what());
        return false;
    }
}

// Gives nullopt when the text is not JSON, nests too deep or does not fit VersionInfo;
// _CheckUpdate turns that into an error.
std::optional<GameConfig::VersionInfo> Updater::ReadVersionAnswer(std::string_view text) {
    try {
        GameConfig::VersionInfo info;
        from_json(ParseAnswer(text), info);
        return info;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

engine::Task Updater::_RunPass(bool verifyLocalManifest) {
    std::string failure;
    try {
        // A stopped pass ends quietly and leaves has_error_ alone, since a newer pass may be using
        // it by then.
        co_await _DoUpdate(verifyLocalManifest);
    } catch (const PassStopped&) {
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return;
    // A local failure (file system, memory) ends the pass like a failed index fetch.
    engine::Log::Error("Updater: update failed: {0}", failure);
    has_error_ = true;
    // The listener may stop or restart the pass during this last report too; nothing is left to
    // unwind, so the exception ends here.
    try {
        _Report(UpdateStage::Unknow, 1);
    } catch (const PassStopped&) {
    }
}

engine::Task Updater::_DoUpdate(bool verifyLocalManifest) {
    has_error_ = false;
    XRes::Initialize(true);
    // Comes before the local version is read: dropping the resources saves the build's own
    // version, and that is what _FetchLocalVersion then finds.
    if (verifyLocalManifest && !XFat::Instance().Verify()) _DropLocalResources();
    _FetchLocalVersion();
    _Report(UpdateStage::LocalVersion, 0);
    co_await _CheckVerFetch();
    if (has_error_) {
        _Report(UpdateStage::LagNet, 0);
        co_return;
    }
    if (flag_ == UpdateFlag::Game) {
        // Set before the report, so the listener finds the address when it hears of the stage. A
        // newer client ends the pass here, without a look at the resources.
        updaterHander_->ForceUpdateURL = GetGateWayParam("update_url");
        _Report(UpdateStage::DownloadApk, 1);
        co_return;
    }
    co_await _CheckUpdate(GameConfig::MakeVersionRequestUrl(GetGateWayProfileParam("force")));
    if (has_error_) {
        _Report(UpdateStage::LagNet, 0);
        co_return;
    }
    if (flag_ == UpdateFlag::Resource) co_await _UpdateResource();
    // Checked again because _UpdateResource can fail as well; cleaning up and Finish belong to a
    // pass without errors.
    if (!has_error_) {
        _CleanUp();
        _Report(UpdateStage::Finish, 0);
    }
    co_await engine::NextFrame{};
}

void Updater::_FetchLocalVersion() {
    int32_t code = GameConfig::version.GetVersionCode();
    int32_t local = GamePrefs::GetInt(VERSION_KEY, 0);
    engine::Log::Info("FetchLocalVersion, code = {0}, localVersion = {1}", code, local);
    // Dividing by 10000 leaves the main version: 30012 gives 3. With a current version of 30010, a
    // saved 30012 is kept, while 30008 (older) and 40001 (another main version) are dropped. With
    // nothing saved, local is 0.
    bool otherBuild = local < code || local / 10000 != GameConfig::version.MainVersion;
    // A version above the build's belongs to a downloaded index. Without one (it was damaged and
    // the packaged index serves) the version would hide the update the packaged files need.
    bool indexLost = local > GameVersion::code && !XFat::Instance().isExternal;
    if (otherBuild || indexLost) {
        _DropLocalResources();
        return;
    }
    // From here on the saved version is the current one, against which _CompareUpdateResources
    // measures the server's.
    GameConfig::version.SetVersionCode(local);
}

// The packaged resources serve from now on, so the version is the build's again.
void Updater::_DropLocalResources() {
    // The files go first and the version is saved last. If the program ends in between, a saved
    // number above the build's remains without its index, which the indexLost test catches in the
    // next pass.
    XFat::Instance().DeleteLocal();
    XRes::Initialize(false);
    GameConfig::version.SetVersionCode(GameVersion::code);
    _SaveLocalVersion(GameVersion::code);
}

void Updater::_SaveLocalVersion(int32_t versionCode) {
    engine::Log::Info("SaveLocalVersion: {0}", versionCode);
    GamePrefs::SetInt(VERSION_KEY, versionCode);
    GamePrefs::Save();
}

engine::Task Updater::_CheckVerFetch() {
    flag_ = UpdateFlag::None;
    std::string url = fmt::format("{0}?channel_id={1}&platform_id={2}&client_id={3}&time={4}",
                                  GameConfig::VerFetchUrl(), ChannelDefines::GetChannelID(),
                                  GUtility::GetPlatformName(), GameVersion::vendor, UnixSeconds());
    engine::Log::Info("Updater._CheckVerFetch: {0}", url);
    // Only the total time is bounded; the 0 leaves the time without a byte open.
    auto www = UpdateRequests::Get(url, httpTimeout, 0);
    co_await UpdateRequests::Wait(*www);
    if (!UpdateRequests::Succeeded(*www)) {
        engine::Log::Info("Updater._CheckVerFetch failed. {0}", www->Error());
        www->Dispose();
        // Parameters from an earlier pass must not answer lookups after a failed fetch.
        gatewayParams.reset();
        has_error_ = true;
        co_return;
    }
    engine::Log::Info("www.text = {0}", www->Text());
    if (!ReadGatewayParams(www->Text())) {
        has_error_ = true;
        co_return;
    }
    GameConfig::VersionInfo newest(ParseVersionCode(GetGateWayParam("client_ver")));
    flag_ = _CompareUpdateGame(newest);
}

Updater::UpdateFlag Updater::_CompareUpdateGame(const GameConfig::VersionInfo& newVersion) {
    const auto& cur = GameConfig::version;
    engine::Log::Info("_CompareUpdateGame: cur({0}.{1}) new({2}.{3})", cur.MainVersion,
                      cur.SubVersion, newVersion.MainVersion, newVersion.SubVersion);
    // Compares with the build's code, not with cur, which is only logged. Downloaded resources can
    // raise cur: with build 30010, resources at 30025 and a new client 30020, a comparison with
    // cur would miss the client update.
    return newVersion.GetVersionCode() > GameVersion::code ? UpdateFlag::Game : UpdateFlag::None;
}

engine::Task Updater::_CheckUpdate(std::string url) {
    flag_ = UpdateFlag::None;
    engine::Log::Info("CheckUpdate url = {0}", url);
    _Report(UpdateStage::FetchVersion, 0.1f);
    auto www = UpdateRequests::Get(url, httpTimeout, 0);
    engine::Log::Info("Updater.CheckUpdate: {0} current:{1}", url,
                      GameConfig::version.GetVersion());
    co_await UpdateRequests::Wait(*www);
    _Report(UpdateStage::FetchVersion, 0.5f);
    co_await engine::NextFrame{};
    if (!UpdateRequests::Succeeded(*www)) {
        engine::Log::Info("Updater.CheckUpdate failed. {0}", www->Error());
        www->Dispose();
        has_error_ = true;
    } else {
        // Only a view of the request's text, so www has to stay alive until the last use below.
        std::string_view text = www->Text();
        engine::Log::Info("www.text = {0}", text);
        newVersion_ = ReadVersionAnswer(text);
        // A version code of 0 is treated like an answer that could not be read.
        if (!newVersion_ || newVersion_->GetVersionCode() == 0) {
            engine::Log::Info("fromat failed www.text = {0}", text);
            has_error_ = true;
        } else {
            engine::Log::Info("Updater get new version info: {0} Main({1}) Sub({2})",
                              newVersion_->GetVersion(), newVersion_->MainVersion,
                              newVersion_->SubVersion);
            flag_ = _CompareUpdateResources(*newVersion_);
            engine::Log::Info("Fat Sum {0}", newVersion_->FatChecksumGroup);
        }
    }
    if (!has_error_) _Report(UpdateStage::FetchVersion, 0.5f);
}

Updater::UpdateFlag Updater::_CompareUpdateResources(const GameConfig::VersionInfo& newVersion) {
    const auto& cur = GameConfig::version;
    engine::Log::Info("_CompareUpdateResources: cur({0}.{1}) new({2}.{3})", cur.MainVersion,
                      cur.SubVersion, newVersion.MainVersion, newVersion.SubVersion);
    // The inner area always updates, even to an equal or lower version.
    if (newVersion.area == INNER_AREA) return UpdateFlag::Resource;
    if (newVersion.MainVersion > cur.MainVersion) return UpdateFlag::Resource;
    // The sub version counts only within the same main version: from 3.9, both 4.1 and 3.10 are
    // updates, 2.12 is not.
    if (newVersion.MainVersion == cur.MainVersion && newVersion.SubVersion > cur.SubVersion) {
        return UpdateFlag::Resource;
    }
    return UpdateFlag::None;
}

void Updater::_Report(UpdateStage stage, float progress, const std::string& info) {
    // Taken before the call, because the listener may run BeginUpdate or Clear. The check
    // afterwards then throws, so the old pass unwinds before it touches members that a newer one
    // uses.
    uint64_t pass = passSerial_;
    // Held, so a listener that replaces the handler does not pull it away mid-call.
    std::shared_ptr<UpdaterHander> hander = updaterHander_;
    if (hander) hander->handleProgressUI(stage, progress, info);
    _ThrowIfStopped(pass);
}

void Updater::_ThrowIfStopped(uint64_t pass) {
    if (pass != passSerial_) throw PassStopped{};
}

}  // namespace host
