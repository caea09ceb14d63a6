#include "host/sdk/services/DesktopFacebookLogin.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <nlohmann/json.hpp>

#include <array>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Settings.h"

namespace host {

namespace {

std::string NewAccessToken() {
    std::array<unsigned char, 24> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no random source for an access token");
    }
    std::string token = "EAAD";
    for (unsigned char b : bytes)
        token += fmt::format("{:02x}", b);
    return token;
}

}  // namespace

void DesktopFacebookLogin::Init(std::function<void()> onInitComplete,
                                std::function<void(bool)> onHide) {
    state_->onHide = std::move(onHide);
    engine::MainThreadQueue::Post([state = state_, done = std::move(onInitComplete)] {
        state->initialized = true;
        if (done) done();
    });
}

void DesktopFacebookLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    LoginCallback callback) {
    // The login page covers the game until the answer arrives.
    if (state_->onHide) state_->onHide(false);
    engine::MainThreadQueue::Post([state = state_, permissions, callback = std::move(callback)] {
        auto result = _Answer(*state, permissions);
        if (state->onHide) state->onHide(true);
        if (callback) callback(result);
    });
}

std::optional<FacebookLoginResult> DesktopFacebookLogin::_Answer(
    State& state, const std::vector<std::string>& permissions) {
    std::string kind = engine::Settings::Get("sdk.facebook.login", "success");
    FacebookLoginResult result;
    if (kind == "none") return std::nullopt;
    if (kind == "cancel") {
        result.cancelled = true;
        result.rawResult = R"({"cancelled":true})";
        return result;
    }
    if (kind == "error") {
        result.error = engine::Settings::Get("sdk.facebook.error", "Desktop login error");
        return result;
    }
    if (kind != "success") {
        engine::Log::Warning(
            "Setting \"sdk.facebook.login\" must be success, cancel, error or none, not \"{0}\"; "
            "answering success",
            kind);
    }
    FacebookAccessToken token{engine::Settings::Get("sdk.facebook.user_id", "100000000000001"),
                              NewAccessToken()};
    nlohmann::json raw = {{"user_id", token.userId},
                          {"access_token", token.tokenString},
                          {"granted_permissions", permissions}};
    result.rawResult = engine::Settings::Get("sdk.facebook.raw_result", raw.dump());
    state.token = std::move(token);
    return result;
}

}  // namespace host
