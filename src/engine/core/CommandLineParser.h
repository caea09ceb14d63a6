#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// The command lines of larkspin and its tools, on CLI11, in one shape: "-h" or "--help" shows
// "usage: NAME SYNOPSIS", the description, the options and the notes; a bad line is reported as
// "NAME: REASON" and a pointer to --help, with exit status 2. An option given twice keeps its last
// value, so a later flag overrides an earlier one; a value that starts with "--" is taken for a
// forgotten value.
class CommandLineParser {
  public:
    CommandLineParser(std::string name, std::string synopsis, std::string description);
    CommandLineParser(const CommandLineParser&) = delete;
    CommandLineParser& operator=(const CommandLineParser&) = delete;

    // Where the options are added.
    CLI::App& App() { return app_; }
    // Parses `args` (without the program name). False when the usage was asked for; throws
    // std::invalid_argument with a reason that names the option or value that is wrong.
    bool Parse(const std::vector<std::string>& args);
    // Parses; shows the usage on `out` (status 0) or the error on `err` (status 2). None when
    // the caller goes on.
    std::optional<int> Run(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err);
    std::string Usage() const { return app_.help(); }
    // What a bad line prints: "NAME: REASON" and where to look.
    static std::string ErrorText(const std::string& name, const std::string& reason);

    static constexpr int kBadLine = 2;

  private:
    CLI::App app_;
};

}  // namespace engine
