#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    app::CommandLine line;
    try {
        line = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "larkspin: " << e.what() << "\n";
        return 2;
    }
    if (line.help) {
        std::cout << app::CommandLine::Usage();
        return 0;
    }
    try {
        return app::Runner(std::move(line)).Run([] {});
    } catch (const std::exception& e) {
        std::cerr << "larkspin: " << e.what() << "\n";
        return 1;
    }
}
