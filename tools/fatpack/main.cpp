/*
 * Passes the arguments after the program name to RunCommand and returns its status.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/fatpack/Command.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return fatpack::RunCommand(args, std::cout, std::cerr);
}
