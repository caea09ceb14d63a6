/*
 * Turns the argument list into a CommandLine by way of a CLI11 parser. Describe binds each option
 * to a field of the line or of a temporary Read and attaches the checks that refuse bad values.
 * Parse then copies over just the options that were given, so defaults and empty optionals
 * survive. Usage builds the same parser without parsing anything, which keeps the help text in
 * step with the options.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "engine/core/CommandLineParser.h"

namespace app {

namespace {

constexpr const char* kSynopsis =
    "[--app DIR] [--data DIR] [--headless] [--frames N] [--set KEY=VALUE]... [--screenshot FILE] "
    "[--dump-api FILE]";

std::string FramesProblem(const std::string& text) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared as well: "12x"
    // reads 12 but leaves "x" and is refused. Empty text and numbers too big for a long come back
    // in `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        return "wants a whole number of frames, not '" + text + "'";
    }
    return "";
}

std::optional<std::pair<std::string, std::string>> SplitSetting(const std::string& text) {
    // The first "=" splits, so "a=b=c" gives key "a" and value "b=c". "a=" is accepted with an
    // empty value, while "=b" has no key and is refused.
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    return std::pair{text.substr(0, eq), text.substr(eq + 1)};
}

std::string SettingProblem(const std::string& text) {
    return SplitSetting(text) ? "" : "wants key=value, not '" + text + "'";
}

// What the options read; kept apart from CommandLine so an absent value stays absent.
struct Read {
    std::string app;
    std::string data;
    long frames = 0;
    std::vector<std::string> settings;
    std::string dumpApi;
    std::string screenshot;
};

// The parser keeps references to the fields of `line` and `read`, so both must outlive the
// parsing.
void Describe(engine::CommandLineParser& parser, CommandLine& line, Read& read) {
    CLI::App& app = parser.App();
    app.add_option("--app", read.app,
                   "app folder: settings.json, builtin/, packaged/ (default: content)")
        ->type_name("DIR");
    app.add_option("--data", read.data, "persistent data folder (default: ~/.local/share/larkspin)")
        ->type_name("DIR");
    app.add_flag("--headless", line.headless, "no window, fixed 1/60 s clock");
    app.add_option("--frames", read.frames, "stop after N frames")
        ->type_name("N")
        ->check(CLI::Validator([](std::string& text) { return FramesProblem(text); }, ""));
    // Each --set takes exactly one value, so an argument after it is not swallowed as another
    // setting; TakeAll keeps the values of repeated flags.
    app.add_option("--set", read.settings, "override a setting of settings.json (repeatable)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::Validator([](std::string& text) { return SettingProblem(text); }, ""));
    app.add_option("--screenshot", read.screenshot,
                   "write the last frame as a PNG file before exiting")
        ->type_name("FILE");
    app.add_option("--dump-api", read.dumpApi, "write Lua annotations of the script API and exit")
        ->type_name("FILE");
}

engine::CommandLineParser MakeParser() {
    return engine::CommandLineParser("larkspin", kSynopsis,
                                     "Runs the game: the host, its Lua scripts and their updates.");
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    Read read;
    auto parser = MakeParser();
    Describe(parser, line, read);
    line.help = !parser.Parse(args);
    const CLI::App& app = parser.App();
    // The count tells an absent option from one given with a default-looking value: copying
    // `read.frames` without it would turn a missing --frames into a limit of 0 frames.
    if (app.count("--app")) line.appFolder = read.app;
    if (app.count("--data")) line.dataFolder = read.data;
    if (app.count("--frames")) line.frames = read.frames;
    if (app.count("--dump-api")) line.dumpApi = read.dumpApi;
    if (app.count("--screenshot")) line.screenshot = read.screenshot;
    // The dereference relies on SettingProblem having refused each text that SplitSetting cannot
    // split.
    for (const std::string& setting : read.settings)
        line.settings.push_back(*SplitSetting(setting));
    return line;
}

std::string CommandLine::Usage() {
    CommandLine line;
    Read read;
    auto parser = MakeParser();
    Describe(parser, line, read);
    return parser.Usage();
}

}  // namespace app
