/*
 * Runs the program and turns its outcome into an exit status. A bad command line gives kBadLine,
 * an exception from later work gives 1, and help or an API dump gives 0 without starting the game.
 * Otherwise the platform is installed before the Runner starts, and the services and network
 * thread are shut down after it returns.
 */
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ApiDump.h"
#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/Runner.h"
#include "engine/core/CommandLineParser.h"
#include "engine/net/NetworkThread.h"
#include "host/sdk/services/SdkServices.h"

int main(int argc, char** argv) {
    app::CommandLine line;
    try {
        line = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << engine::CommandLineParser::ErrorText("larkspin", e.what());
        return engine::CommandLineParser::kBadLine;
    }
    if (line.help) {
        std::cout << app::CommandLine::Usage();
        return 0;
    }
    try {
        if (line.dumpApi) {
            app::DumpApi(*line.dumpApi);
            return 0;
        }
        app::InstallDesktopPlatform();
        // `line` is moved from here, so nothing after this may read it.
        int status = app::Runner(std::move(line)).Run(app::BuildFirstScene);
        host::SdkServices::Reset();
        engine::NetworkThread::Instance().Shutdown();
        return status;
    } catch (const std::exception& e) {
        std::cerr << "larkspin: " << e.what() << "\n";
        return 1;
    }
}
