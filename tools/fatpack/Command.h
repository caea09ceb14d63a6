#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace fatpack {

// The fatpack command: `args` without the program name. Returns the exit status: 0 done,
// 1 build or manifest error, 2 bad command line.
int RunCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace fatpack
