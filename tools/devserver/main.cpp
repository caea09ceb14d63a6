// devserver: the local gateway and resource server for trying hot updates.
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "tools/devserver/DevServer.h"

namespace {

constexpr const char* kUsage = R"(usage: devserver --config FILE [--port N] [--port-file FILE]

Serves the game gateway ("/api/ver/fetch", "/api/ver/get") and resource trees on a loopback
address, with per-path faults that "/_control/faults" can change while it runs.

  --config FILE     the JSON configuration (see tools/devserver/README.md)
  --port N          overrides the configuration's port (0 picks a free one)
  --port-file FILE  writes the port that was bound, one line, once it is listening
  --help            shows this text

Prints "listening on http(s)://ADDRESS:PORT" on stdout when ready; logs a line per request on
stderr; stops cleanly on SIGINT or SIGTERM.
)";

struct Options {
    std::filesystem::path config;
    // Unset keeps the configuration's port; 0 is a real choice, so it cannot mean unset.
    std::optional<int> port;
    std::filesystem::path portFile;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int ParsePort(const std::string& text) {
    size_t used = 0;
    // Stays -1 when stoi throws, so text without a number and numbers too large for int are caught
    // by the range check.
    int port = -1;
    try {
        port = std::stoi(text, &used);
    } catch (const std::exception&) {
    }
    // `used` catches trailing text: "80x" parses as 80 with 2 of 3 characters used. For an empty
    // string both counts are 0, and the port of -1 rejects it.
    if (used != text.size() || port < 0 || port > 65535) {
        throw UsageError(fmt::format("--port: \"{}\" is not a port number from 0 to 65535", text));
    }
    return port;
}

// Returns nothing when help was asked for. Options are taken with their values from left to right,
// so a repeated one keeps its last value, and --help right after another option is read as that
// option's value.
std::optional<Options> ParseArgs(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return std::nullopt;
        // Comes before the name is checked, so an unknown option in last place gets this message
        // as well.
        if (i + 1 >= argc)
            throw UsageError(fmt::format("{} needs a value (or unknown option)", arg));
        std::string value = argv[++i];
        if (arg == "--config") {
            options.config = value;
        } else if (arg == "--port") {
            options.port = ParsePort(value);
        } else if (arg == "--port-file") {
            options.portFile = value;
        } else {
            throw UsageError(fmt::format("unknown option {}", arg));
        }
    }
    if (options.config.empty()) throw UsageError("--config FILE is required");
    return options;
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

int Run(const Options& options) {
    auto config = devserver::LoadConfigFile(options.config);
    if (options.port) config.port = *options.port;
    // Done before the server exists: threads inherit their creator's signal mask, and one started
    // earlier could take SIGINT with the default action and end the process.
    auto signals = BlockStopSignals();
    devserver::DevServer server(std::move(config));
    server.Start();
    // After Start, because a port of 0 becomes a real number only once it is bound.
    if (!options.portFile.empty()) WritePortFile(options.portFile, server.Port());
    // endl flushes, so a program reading through a pipe sees the line while this one waits.
    std::cout << "listening on " << server.Origin() << std::endl;
    int signal = 0;
    // Blocks until SIGINT or SIGTERM; one that came during start-up is still pending and is taken
    // here at once.
    sigwait(&signals, &signal);
    engine::Log::Info("devserver: stopping on signal {0}", signal);
    server.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        auto options = ParseArgs(argc, argv);
        if (!options) {
            std::cout << kUsage;
            return 0;
        }
        return Run(*options);
    } catch (const UsageError& e) {
        // Exit code 2 means a wrong command line or configuration, 1 another failure. Both
        // specific handlers must stand before std::exception, their base class, which would
        // otherwise take their errors.
        std::cerr << "devserver: " << e.what() << "\n\n" << kUsage;
        return 2;
    } catch (const devserver::ConfigError& e) {
        std::cerr << "devserver: configuration: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 1;
    }
}
