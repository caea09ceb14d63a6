/*
 * Serves the analytics class of the Android bridge from local files and settings. Register ties
 * three method names to the functions above it: events go to a JSON-lines file, experiment values
 * come from the settings, and the analytics id is read from its own file or made there. The events
 * and the id share no state.
 */
#include "host/plugins/DesktopRangersAppLog.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Mutex.h"
#include "engine/core/Settings.h"
#include "engine/device/AndroidJavaBridge.h"
#include "host/sdk/RangersAppLog.h"
#include "host/sdk/services/JsonLinesFile.h"
#include "host/sdk/services/RandomHex.h"

namespace host {

namespace {

using Bridge = engine::AndroidJavaBridge;
using engine::JavaArgs;
using engine::JavaValue;
using Json = nlohmann::json;

JsonLinesFile& EventsFile() {
    // Created at the first event and shared by the later ones.
    static JsonLinesFile file(DesktopRangersAppLog::kEventsFile);
    return file;
}

JavaValue OnEventV3(const JavaArgs& args) {
    const auto& label = Bridge::Arg<std::string>(args, 0, "onEventV3");
    const auto& paramJson = Bridge::Arg<std::string>(args, 1, "onEventV3");
    // Broken JSON gives a discarded value instead of an exception, and the raw text then takes its
    // place. The text {"a":1} is stored as an object, while {"a": is stored as a string.
    Json params = Json::parse(paramJson, nullptr, false);
    if (params.is_discarded()) params = paramJson;
    EventsFile().Append({{"type", "event"}, {"label", label}, {"params", params}});
    return {};
}

JavaValue GetAbConfig(const JavaArgs& args) {
    const auto& key = Bridge::Arg<std::string>(args, 0, "getAbConfig");
    const auto& defaultValue = Bridge::Arg<std::string>(args, 1, "getAbConfig");
    return engine::Settings::Get(DesktopRangersAppLog::kAbConfigPrefix + key, defaultValue);
}

JavaValue GetSSID(const JavaArgs&) {
    static engine::Mutex mutex;
    // Held from the read to the write, so two threads asking for the first time can't each make an
    // id and return different ones.
    engine::MutexLock lock(mutex);
    auto path = engine::Application::PersistentDataPath() / "sdk" / DesktopRangersAppLog::kIdsFile;
    std::ifstream in(path);
    // A missing file and an unreadable one both end as an empty object. Other keys of a readable
    // object are kept, since the whole object is written back.
    Json ids = in ? Json::parse(in, nullptr, false) : Json::object();
    if (!ids.is_object()) ids = Json::object();
    if (ids.contains("ssid") && ids["ssid"].is_string()) return ids["ssid"].get<std::string>();
    ids["ssid"] = RandomHex(16, "an analytics id");
    std::string error;
    // When the write fails, the caller still gets the new id, but the next call finds none in the
    // file and makes another.
    if (!engine::AtomicFile::TryWrite(path, ids.dump(1), error)) {
        engine::Log::Error("RangersAppLog: cannot keep the analytics id: {0}", error);
    }
    return ids["ssid"].get<std::string>();
}

}  // namespace

void DesktopRangersAppLog::Register() {
    Bridge::RegisterStatic(RangersAppLog::kClassName, "onEventV3", &OnEventV3);
    Bridge::RegisterStatic(RangersAppLog::kClassName, "getAbConfig", &GetAbConfig);
    Bridge::RegisterStatic(RangersAppLog::kClassName, "getSSID", &GetSSID);
}

}  // namespace host
