/*
 * Applies a configuration object to the gateway's answers, all or nothing. Update edits a copy,
 * has each new answer type-checked and refuses unknown top-level keys before the copy is moved
 * into place; mistakes surface as a ConfigError from the JsonReader.
 */
#include "tools/devserver/GatewayAnswers.h"

#include <cstdint>
#include <limits>

#include "tools/devserver/JsonReader.h"

namespace devserver {

namespace {

// Keys the client reads are type-checked; any other key is passed through untouched.
void CheckFetch(const nlohmann::json& answer, const std::string& where) {
    if (answer.is_string()) return;
    // Throws for anything but an object, so a JSON null cannot be used to clear an answer.
    JsonReader in(answer, where);
    // These calls are made for their type check alone; an absent key passes.
    in.String("client_ver");
    in.String("update_url");
    const auto* profile = in.Value("profile");
    if (!profile || profile->is_string()) return;
    if (!profile->is_object()) in.Fail("profile", "must be an object or a string of JSON text");
    JsonReader profileIn(*profile, in.Name("profile"));
    profileIn.String("force");
    profileIn.String("res_url");
}

void CheckVersion(const nlohmann::json& answer, const std::string& where) {
    if (answer.is_string()) return;
    JsonReader in(answer, where);
    constexpr auto kInt32Min = std::numeric_limits<int32_t>::min();
    constexpr auto kInt32Max = std::numeric_limits<int32_t>::max();
    in.Integer("MainVersion", kInt32Min, kInt32Max);
    in.Integer("SubVersion", kInt32Min, kInt32Max);
    // Unsigned 32-bit range: 4294967295 passes, 4294967296 and -1 are refused.
    in.Integer("FatChecksumGroup", 0, std::numeric_limits<uint32_t>::max());
    for (const char* key : {"ResRoot", "ResRootPublish", "ResRootPublishOVS", "ApkUrl", "IpaUrl",
                            "versionJson", "area"}) {
        in.String(key);
    }
}

}  // namespace

void GatewayAnswers::Update(const nlohmann::json& object, const std::string& where) {
    // Checked in full before anything changes, so a rejected update leaves the answers as they
    // were.
    JsonReader in(object, where);
    GatewayAnswers next = *this;
    if (auto v = in.Bool("validate")) next.validate = *v;
    if (const auto* answer = in.Value("fetch")) {
        CheckFetch(*answer, in.Name("fetch"));
        // Replaces the whole answer; keys of the former one are not merged in.
        next.fetch = *answer;
    }
    if (const auto* answer = in.Value("version")) {
        CheckVersion(*answer, in.Name("version"));
        next.version = *answer;
    }
    // Must follow the lookups above, as a key counts as known once it was asked for.
    in.RejectUnknown();
    *this = std::move(next);
}

}  // namespace devserver
