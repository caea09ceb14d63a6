/*
 * Turns the argument strings into a CommandLine in one pass from left to right. Parse takes a flag
 * from the Reader and, where the flag has a value, the argument after it; two helpers check and
 * convert frame counts and settings. A repeated flag overwrites its earlier value, while each
 * --set adds an entry.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <stdexcept>

namespace app {

namespace {

// A cursor over the arguments. It refers to the caller's vector, which must outlive it, and Take
// may be called only while Done() is false.
class Reader {
  public:
    explicit Reader(const std::vector<std::string>& args) : args_(args) {}

    bool Done() const { return next_ >= args_.size(); }
    const std::string& Take() { return args_[next_++]; }

    const std::string& ValueOf(const std::string& flag) {
        // In "--app --headless" the second word counts as a flag, so --app is reported as lacking
        // its value. A single dash passes: "--frames -5" gets as far as ParseFrames, which refuses
        // it.
        if (Done() || args_[next_].starts_with("--")) {
            throw std::invalid_argument("flag " + flag + " needs a value");
        }
        return Take();
    }

  private:
    const std::vector<std::string>& args_;
    size_t next_ = 0;
};

long ParseFrames(const std::string& text) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with `end` on the
    // x and is refused. Empty text and numbers too large for a long set `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        throw std::invalid_argument("--frames wants a whole number of frames, not '" + text + "'");
    }
    return value;
}

std::pair<std::string, std::string> ParseSetting(const std::string& text) {
    // Splits at the first equals sign: "a=b=c" gives key "a" and value "b=c", "a=" gives an empty
    // value, and "=b" is refused.
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        throw std::invalid_argument("--set wants key=value, not '" + text + "'");
    }
    return {text.substr(0, eq), text.substr(eq + 1)};
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    Reader reader(args);
    while (!reader.Done()) {
        // Refers into `args`, so it stays valid while ValueOf moves the cursor on.
        const std::string& flag = reader.Take();
        if (flag == "--app")
            line.appFolder = reader.ValueOf(flag);
        else if (flag == "--data")
            line.dataFolder = reader.ValueOf(flag);
        else if (flag == "--headless")
            line.headless = true;
        else if (flag == "--frames")
            line.frames = ParseFrames(reader.ValueOf(flag));
        else if (flag == "--set")
            line.settings.push_back(ParseSetting(reader.ValueOf(flag)));
        else if (flag == "--dump-api")
            line.dumpApi = reader.ValueOf(flag);
        else if (flag == "--help" || flag == "-h")
            line.help = true;
        else
            throw std::invalid_argument("unknown flag '" + flag + "' (see --help)");
    }
    return line;
}

std::string CommandLine::Usage() {
    return "usage: larkspin [flags]\n"
           "  --app DIR         app folder: settings.json, builtin/, packaged/ (default: content)\n"
           "  --data DIR        persistent data folder (default: ~/.local/share/larkspin)\n"
           "  --headless        no window, fixed 1/60 s clock\n"
           "  --frames N        stop after N frames\n"
           "  --set KEY=VALUE   override a setting of settings.json (repeatable)\n"
           "  --dump-api FILE   write Lua annotations of the script API and exit\n"
           "  --help            this text\n";
}

}  // namespace app
