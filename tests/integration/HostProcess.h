#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace integration {

// A child process (the larkspin executable, a server), its stdout and stderr going to one file.
class HostProcess {
  public:
    HostProcess(std::vector<std::string> args, const std::map<std::string, std::string>& env,
                std::filesystem::path output);
    // Kills the child if it still runs.
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // The exit status once the child ended within `limit`; -1 when it was killed for running too
    // long, -(signal) when a signal ended it.
    int Wait(std::chrono::milliseconds limit);
    void Kill();
    // SIGTERM, then SIGKILL if the child has not ended within a few seconds.
    void Terminate();
    std::string Output() const;

  private:
    pid_t pid_ = -1;
    std::filesystem::path output_;
};

}  // namespace integration
