/*
 * Answers the native extension's static bridge calls on the desktop. Register ties the method
 * names to the functions above it, which read their arguments by position and return a JavaValue,
 * empty where there is nothing to answer. The identifier calls share one JSON file and no copy in
 * memory: they load it, look up or change an entry, and write the whole object back.
 */
#include "host/plugins/DesktopNativeExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Settings.h"
#include "engine/device/AndroidJavaBridge.h"
#include "engine/device/Clipboard.h"
#include "engine/device/SystemLocale.h"
#include "host/sdk/services/RandomHex.h"

namespace host {

namespace {

using Json = nlohmann::json;
using Bridge = engine::AndroidJavaBridge;
using engine::Application;
using engine::Clipboard;
using engine::JavaArgs;
using engine::JavaRunnable;
using engine::JavaValue;
using engine::Log;
using engine::MainThreadQueue;
using engine::Settings;
using engine::SystemLocale;

std::filesystem::path IdsPath() {
    return Application::PersistentDataPath() / DesktopNativeExtension::kIdsFile;
}

Json LoadIds() {
    std::ifstream in(IdsPath());
    if (!in) return Json::object();
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so ends in the warning below, as does valid JSON of another kind. The caller then goes on
    // with an empty object, and its next save replaces the file.
    Json ids = Json::parse(in, nullptr, false);
    if (ids.is_object()) return ids;
    Log::Warning("NativeExtension: ignoring unreadable {0}", IdsPath().string());
    return Json::object();
}

// A failed write is logged and not reported to the caller, so KeptId still returns the id it has
// just made; as that id is not in the file, a later call makes another.
void SaveIds(const Json& ids) {
    std::string error;
    if (!engine::AtomicFile::TryWrite(IdsPath(), ids.dump(1), error)) {
        Log::Error("NativeExtension: cannot save the device identifiers: {0}", error);
    }
}

// A random (version 4) UUID in its usual text form.
std::string NewUuid() {
    // The 16 bytes are 32 hex digits, two for each byte, so the ninth byte starts at index 16. Its
    // first digit keeps its low two bits as an index into "89ab": a drawn 'e' is 14, 14 & 3 is 2,
    // and the digit becomes 'a'.
    std::string hex = RandomHex(16, "a device identifier");
    hex[12] = '4';  // the version
    // The variant: the top two bits of the ninth byte are 10.
    hex[16] = "89ab"[std::stoi(hex.substr(16, 1), nullptr, 16) & 3];
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4),
                       hex.substr(16, 4), hex.substr(20));
}

// The value under `key` of the object `section` ("" for the top level), made once.
std::string KeptId(const std::string& section, const std::string& key, std::string (*make)()) {
    // Read afresh on each call, so a cleared or edited file takes effect at once.
    Json ids = LoadIds();
    // Must be a reference: the new id is written through it into `ids`, which is what gets saved.
    // A section not there yet is created as null and turned into an object by the next line.
    Json& holder = section.empty() ? ids : ids[section];
    if (!holder.is_object()) holder = Json::object();
    // A value of another type counts as absent and is replaced.
    if (holder.contains(key) && holder[key].is_string()) return holder[key].get<std::string>();
    std::string id = make();
    holder[key] = id;
    SaveIds(ids);
    return id;
}

JavaValue DeviceUDID(const JavaArgs& args) {
    // The argument is the key inside the "udid" section, so two different arguments get two
    // independent ids.
    return KeptId("udid", Bridge::Arg<std::string>(args, 0, "DeviceUDID"), &NewUuid);
}

JavaValue ClearDeviceUDID(const JavaArgs&) {
    Json ids = LoadIds();
    // Drops the ids of all keys together; "android_id" lies at the top level and is kept.
    ids.erase("udid");
    SaveIds(ids);
    return {};
}

JavaValue AndroidID(const JavaArgs&) {
    return KeptId("", "android_id", [] { return RandomHex(8, "a device identifier"); });
}

JavaValue AlertDialog(const JavaArgs& args) {
    const auto& title = Bridge::Arg<std::string>(args, 0, "AlertDialog");
    const auto& message = Bridge::Arg<std::string>(args, 1, "AlertDialog");
    const auto& yesName = Bridge::Arg<std::string>(args, 2, "AlertDialog");
    const auto& noName = Bridge::Arg<std::string>(args, 3, "AlertDialog");
    const auto& yes = Bridge::Arg<JavaRunnable>(args, 4, "AlertDialog");
    const auto& no = Bridge::Arg<JavaRunnable>(args, 5, "AlertDialog");
    std::string answer = Settings::Get("device.alert_answer");
    Log::Info("AlertDialog \"{0}\": {1} [{2}/{3}] answer: {4}", title, message, yesName, noName,
              answer.empty() ? "none" : answer);
    // Stays null for any other answer, so that neither runnable is posted.
    const JavaRunnable* pressed = answer == "yes" ? &yes : answer == "no" ? &no : nullptr;
    // The second test skips an empty runnable. Posting lets this call return before the button's
    // code runs, as it would with a real dialog.
    if (pressed && *pressed) MainThreadQueue::Post(*pressed);
    return {};
}

JavaValue ShareImageWithSystem(const JavaArgs& args) {
    const auto& path = Bridge::Arg<std::string>(args, 0, "ShareImageWithSystem");
    const auto& title = Bridge::Arg<std::string>(args, 1, "ShareImageWithSystem");
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so such a path
    // also ends in the warning.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warning("NativeExtension: nothing to share at {0}", path);
        // The result is a status number: 1 when there is no regular file at the path, 0 when the
        // share was logged.
        return 1;
    }
    Log::Info("NativeExtension: would share {0} titled \"{1}\"", path, title);
    return 0;
}

JavaValue CopyToSystem(const JavaArgs& args) {
    Clipboard::SetText(Bridge::Arg<std::string>(args, 0, "CopyToSystem"));
    return {};
}

JavaValue Logged(const char* what) {
    Log::Info("NativeExtension: {0}", what);
    return {};
}

}  // namespace

void DesktopNativeExtension::Register() {
    // Puts the class name in one place; the names passed below are the ones callers use over the
    // bridge, so they must match exactly.
    auto reg = [](const char* name, Bridge::StaticMethod method) {
        Bridge::RegisterStatic(kClassName, name, std::move(method));
    };
    reg("DeviceUDID", &DeviceUDID);
    reg("ClearDeviceUDID", &ClearDeviceUDID);
    reg("IMEI", [](const JavaArgs&) -> JavaValue { return std::string(); });
    // What a current phone reports to an app that asks for its hardware address.
    reg("MacAddress",
        [](const JavaArgs&) -> JavaValue { return std::string("02:00:00:00:00:00"); });
    reg("AndroidID", &AndroidID);
    reg("Country", [](const JavaArgs&) -> JavaValue { return SystemLocale::Country(); });
    reg("Language", [](const JavaArgs&) -> JavaValue { return SystemLocale::Language(); });
    reg("ToSelfSetting",
        [](const JavaArgs&) { return Logged("would open the app's page in the settings"); });
    reg("FullScreenRequest",
        [](const JavaArgs&) { return Logged("full screen requested; the window stays as it is"); });
    reg("ForceQuit", [](const JavaArgs&) {
        Application::Quit();
        return Logged("ForceQuit");
    });
    reg("CopyToSystem", &CopyToSystem);
    reg("AlertDialog", &AlertDialog);
    reg("ShareImageWithSystem", &ShareImageWithSystem);
}

}  // namespace host
