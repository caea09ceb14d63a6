#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the larkspin command line asks for.
struct CommandLine {
    std::filesystem::path appFolder = "content";
    std::optional<std::filesystem::path> dataFolder;
    bool headless = false;
    std::optional<long> frames;
    std::vector<std::pair<std::string, std::string>> settings;
    std::optional<std::filesystem::path> dumpApi;
    // A PNG of the last frame, written before the host exits.
    std::optional<std::filesystem::path> screenshot;
    bool help = false;

    // Throws std::invalid_argument naming the flag or value that is wrong.
    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace app
