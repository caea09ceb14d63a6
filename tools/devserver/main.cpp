// devserver: the local gateway and resource server for trying hot updates.
#include <signal.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <fmt/format.h>

#include "engine/core/CommandLineParser.h"
#include "engine/core/Log.h"
#include "tools/devserver/DevServer.h"

namespace {

constexpr const char* kSynopsis = "--config FILE [--port N] [--port-file FILE]";

constexpr const char* kDescription =
    "Serves the game gateway (\"/api/ver/fetch\", \"/api/ver/get\") and resource trees on a\n"
    "loopback address, with per-path faults that \"/_control/faults\" can change while it runs.";

constexpr const char* kNotes =
    "Prints \"listening on http(s)://ADDRESS:PORT\" on stdout when ready; logs a line per request "
    "on\n"
    "stderr; stops cleanly on SIGINT or SIGTERM.";

struct Options {
    std::string config;
    int port = 0;
    std::string portFile;
};

std::string PortProblem(const std::string& text) {
    int port = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535)
        return fmt::format("\"{}\" is not a port number from 0 to 65535", text);
    return "";
}

void Describe(CLI::App& app, Options& options) {
    app.add_option("--config", options.config,
                   "the JSON configuration (see tools/devserver/README.md)")
        ->type_name("FILE")
        ->required();
    app.add_option("--port", options.port,
                   "overrides the configuration's port (0 picks a free one)")
        ->type_name("N")
        ->check(CLI::Validator([](std::string& text) { return PortProblem(text); }, ""));
    app.add_option("--port-file", options.portFile,
                   "writes the port that was bound, one line, once it is listening")
        ->type_name("FILE");
}

// Written whole under a temporary name first, so a reader never sees half a port.
void WritePortFile(const std::filesystem::path& file, int port) {
    // Same folder as the target, so the rename stays on one filesystem.
    auto temp = file;
    temp += ".temp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << port << "\n";
        // Pushes the buffered text out now, so a full disk shows in the stream state before the
        // rename.
        out.flush();
        if (!out)
            throw std::runtime_error(fmt::format("cannot write the port file {}", temp.string()));
    }
    std::filesystem::rename(temp, file);
}

// Signals are blocked in every thread and taken here, so no handler runs inside the server.
sigset_t BlockStopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    return set;
}

int Run(const Options& options, bool portGiven) {
    auto config = devserver::LoadConfigFile(options.config);
    if (portGiven) config.port = options.port;
    auto signals = BlockStopSignals();
    devserver::DevServer server(std::move(config));
    server.Start();
    if (!options.portFile.empty()) WritePortFile(options.portFile, server.Port());
    std::cout << "listening on " << server.Origin() << std::endl;
    int signal = 0;
    sigwait(&signals, &signal);
    engine::Log::Info("devserver: stopping on signal {0}", signal);
    server.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLineParser parser("devserver", kSynopsis, kDescription);
    parser.App().footer(kNotes);
    Options options;
    Describe(parser.App(), options);
    if (auto status = parser.Run({argv + 1, argv + argc}, std::cout, std::cerr)) return *status;
    try {
        return Run(options, parser.App().count("--port") > 0);
    } catch (const devserver::ConfigError& e) {
        std::cerr << "devserver: configuration: " << e.what() << "\n";
        return engine::CommandLineParser::kBadLine;
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 1;
    }
}
