#pragma once

namespace lua {
class State;
}

namespace host {

// Registers the static class PhoneUtility for scripts (global "PhoneUtility"), every device
// service but the two screenshot members. Errors of the Android plug-in calls are logged and
// raised as Lua errors. CheckNotificationAuthorization(callback) runs its task on the task host.
void RegisterPhoneUtility(lua::State& s);

}  // namespace host
