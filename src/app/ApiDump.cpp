/*
 * Fills a separate Lua state with the bound lists, stepping until registration reports that it is
 * done, and then has that state write its API.
 */
#include "app/ApiDump.h"

#include <fstream>
#include <stdexcept>

#include "host/script/BindCustom.h"
#include "lua/Registration.h"
#include "lua/State.h"

namespace app {

void DumpApi(const std::filesystem::path& file) {
    lua::State state;
    lua::Registration registration(
        state, host::BindLists(), [] {}, lua::Registration::Options{.extendedLibraries = true});
    while (!registration.Step(registration.Remaining() + 1)) {
    }
    std::ofstream out(file, std::ios::trunc);
    state.DumpApi(out);
    // Closing flushes the buffer, so the check below also catches a failed last write.
    out.close();
    if (!out) throw std::runtime_error("cannot write the API annotations to " + file.string());
}

}  // namespace app
