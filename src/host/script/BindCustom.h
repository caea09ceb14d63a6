#pragma once

#include <vector>

#include "lua/Registration.h"

// The export lists: registration functions of everything scripts can reach, run by
// lua::Registration a slice per frame before the ready callback.
namespace host {

// The host's own classes (and the platform-library types beside them), in the order of the
// export table.
class BindCustom {
  public:
    static lua::ExportList GetBindList();
};

// The engine's classes, enums and value types under the global table `Engine`; it holds the
// interface-toolkit entries too.
class EngineBindList {
  public:
    static lua::ExportList GetBindList();
};

// The interface-toolkit entries of the engine list, on their own.
class UIBindList {
  public:
    static lua::ExportList GetBindList();
};

// Advertising types: none are exported.
class AdBindList {
  public:
    static lua::ExportList GetBindList();
};

// The lists the registration runs, in order: the engine list (it already holds the toolkit
// entries, so UIBindList is not run again), the host's own, the advertising list.
std::vector<lua::ExportList> BindLists();

}  // namespace host
