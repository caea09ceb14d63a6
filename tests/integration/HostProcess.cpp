/*
 * Starts a child with posix_spawn and follows it through pid_, which is positive only while the
 * child still has to be reaped. Wait and Kill reap it and set pid_ to -1, Terminate ends in Wait,
 * and the destructor kills a child that is left. The child writes the output file itself; Output
 * reads what is there so far.
 */
#include "HostProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace integration {

namespace {

std::vector<std::string> Environment(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        env.emplace_back(*entry);
    for (const auto& [key, value] : extra)
        env.push_back(key + "=" + value);
    // No window from a test, whatever the desktop is.
    env.emplace_back("DISPLAY=");
    env.emplace_back("WAYLAND_DISPLAY=");
    return env;
}

// The pointers lead into the strings, so texts must stay alive and unchanged until the spawn. The
// null pointer at the end is what marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

HostProcess::HostProcess(std::vector<std::string> args,
                         const std::map<std::string, std::string>& env,
                         std::filesystem::path output)
    : output_(std::move(output)) {
    std::vector<std::string> envTexts = Environment(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // This must follow the opening of descriptor 1: stderr then shares its file offset, and the
    // two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    auto argv = Pointers(args);
    auto envp = Pointers(envTexts);
    int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + args[0]);
}

HostProcess::~HostProcess() {
    // The check matters because kill with -1 would signal every process the user may signal.
    if (pid_ > 0) Kill();
}

int HostProcess::Wait(std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    // Exit code 3 gives 3; death by SIGKILL, signal 9, gives -9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

void HostProcess::Kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void HostProcess::Terminate() {
    ::kill(pid_, SIGTERM);
    Wait(std::chrono::seconds(5));
}

std::string HostProcess::Output() const {
    std::ifstream in(output_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace integration
