/*
 * Wraps CLI11 so that help and errors have one shape. The constructor installs the formatter and
 * defaults, callers then add options through App(), and Parse or Run comes last. Run builds on
 * Parse and turns its outcome into printed text and an exit status, or none when the program
 * should continue.
 */
#include "engine/core/CommandLineParser.h"

#include <memory>
#include <stdexcept>

namespace engine {

namespace {

// The usage line first, as the tools always printed it, then CLI11's description and options.
class Formatter : public CLI::Formatter {
  public:
    explicit Formatter(std::string synopsis) : synopsis_(std::move(synopsis)) {}

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override {
        return "usage: " + name + " " + synopsis_ + "\n\n" + make_description(app) +
               make_groups(app, mode) + (app->get_footer().empty() ? "" : "\n" + make_footer(app));
    }

  private:
    std::string synopsis_;
};

// CLI11 takes whatever follows an option as its value; a flag there means the value was left out.
std::string FlagInsteadOfValue(const std::string& text) {
    // CLI11 reads an empty result as valid and other text as the error. For "--out --quiet", the
    // value "--quiet" is refused.
    return text.starts_with("--") ? "needs a value, not the flag '" + text + "'" : "";
}

}  // namespace

CommandLineParser::CommandLineParser(std::string name, std::string synopsis,
                                     std::string description)
    : app_(std::move(description), std::move(name)) {
    auto formatter = std::make_shared<Formatter>(std::move(synopsis));
    formatter->column_width(22);
    app_.formatter(formatter);
    app_.set_help_flag("-h,--help", "shows this text");
    // Options copy these defaults when they are added, so this must precede the caller's use of
    // App().
    app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

bool CommandLineParser::Parse(const std::vector<std::string>& args) {
    for (CLI::Option* option : app_.get_options()) {
        // Checks are attached here because the options did not exist in the constructor. Plain
        // flags expect no value and are skipped.
        if (option->get_items_expected_min() > 0)
            option->check(
                CLI::Validator([](std::string& text) { return FlagInsteadOfValue(text); }, ""));
    }
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it has to be caught first or a help request would
        // be reported as a bad line.
        return false;
    } catch (const CLI::ParseError& e) {
        throw std::invalid_argument(e.what());
    }
    return true;
}

std::optional<int> CommandLineParser::Run(const std::vector<std::string>& args, std::ostream& out,
                                          std::ostream& err) {
    try {
        if (Parse(args)) return std::nullopt;
    } catch (const std::invalid_argument& e) {
        err << ErrorText(app_.get_name(), e.what());
        return kBadLine;
    }
    out << Usage();
    return 0;
}

std::string CommandLineParser::ErrorText(const std::string& name, const std::string& reason) {
    return name + ": " + reason + "\nTry '" + name + " --help'.\n";
}

}  // namespace engine
