#pragma once

// The Lua binding layer: include this to register classes and call into Lua.
#include "lua/ByteBuffer.h"
#include "lua/Call.h"
#include "lua/Callback.h"
#include "lua/ClassBuilder.h"
#include "lua/Convert.h"
#include "lua/EnumBuilder.h"
#include "lua/Event.h"
#include "lua/Function.h"
#include "lua/Functions.h"
#include "lua/Globals.h"
#include "lua/Handle.h"
#include "lua/Ref.h"
#include "lua/Registration.h"
#include "lua/State.h"
#include "lua/Table.h"
#include "lua/Thread.h"
