#pragma once

#include <any>

#include "lua/Ref.h"

namespace host {

// The value a script's GameObject:SendMessage(name, value) or Component:SendMessage hands to the
// components' OnMessage: nil as no value, a boolean as bool, an integer as int64_t, another
// number as double, a string as std::string (bytes as they are); tables, functions and
// userdata stay the lua::Ref. Host components read plain values and know nothing of Lua.
std::any ScriptMessageValue(const lua::Ref& value);

}  // namespace host
