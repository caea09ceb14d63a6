/*
 * Answers permission questions from a setting that is looked up again for each question, so a
 * request shows no dialog and cannot change the outcome.
 */
#include "engine/device/Permissions.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool Denied(std::string_view permission) {
    std::string list = Settings::Get("device.deny_permissions");
    std::string_view rest = list;
    while (!rest.empty()) {
        // For "A, B" the first pass compares "A" and the second " B", trimmed to "B". At the last
        // entry comma is npos and substr takes all that is left.
        auto comma = rest.find(',');
        if (Trim(rest.substr(0, comma)) == permission) return true;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

}  // namespace

bool Permissions::HasUserAuthorizedPermission(std::string_view permission) {
    return !Denied(permission);
}

bool Permissions::RequestUserPermission(std::string_view permission) {
    bool granted = HasUserAuthorizedPermission(permission);
    Log::Info("Permission request {0}: {1}", permission, granted ? "granted" : "denied");
    return granted;
}

}  // namespace engine
