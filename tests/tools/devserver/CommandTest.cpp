/*
 * Runs the devserver executable as a child process and judges it by its exit status, its output
 * files and its answers over HTTP. Command starts the child with both streams redirected into a
 * TempFolder, and Wait reaps it, after which the output is complete. The server test cannot wait
 * for the end, so it polls for the port file and later ends the process with a signal.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "TestSupport.h"

extern char** environ;

namespace devserver_test {
namespace {

using std::chrono::milliseconds;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The devserver command, its stdout and stderr going to files.
class Command {
  public:
    Command(const support::TempFolder& dir, std::vector<std::string> args)
        : out_(dir.Path() / "out"), err_(dir.Path() / "err") {
        args.insert(args.begin(), DEVSERVER_EXE);
        std::vector<char*> argv;
        // The pointers refer to the strings in args, which must not be changed or resized until
        // the spawn is done.
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        int rc = posix_spawn(&pid_, DEVSERVER_EXE, &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        // posix_spawn returns its error and may leave the pid unspecified, so -1 marks that there
        // is no child to wait for or kill.
        if (rc != 0) pid_ = -1;
    }
    ~Command() {
        // A child still running, as after a failed ASSERT, is killed and reaped before the test's
        // TempFolder is removed.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }

    pid_t Pid() const { return pid_; }
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        // Once reaped, the pid may be given to another process, so the destructor must not signal
        // it.
        pid_ = -1;
        // Death by a signal has no exit status and gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Out() const { return ReadFile(out_); }
    std::string Err() const { return ReadFile(err_); }

  private:
    std::filesystem::path out_, err_;
    pid_t pid_ = -1;
};

TEST(Command, HelpAndBadConfigurations) {
    support::TempFolder dir;
    Command help(dir, {"--help"});
    ASSERT_GT(help.Pid(), 0);
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_NE(help.Out().find("--port-file"), std::string::npos);

    auto config = fixtures::WriteFile(dir / "bad.json", R"({"listen": "10.1.2.3"})");
    Command bad(dir, {"--config", config.string()});
    EXPECT_EQ(bad.Wait(), 2);
    EXPECT_NE(bad.Err().find("listen: \"10.1.2.3\" is not a loopback address"), std::string::npos)
        << bad.Err();

    Command noConfig(dir, {"--port", "80"});
    EXPECT_EQ(noConfig.Wait(), 2);
    EXPECT_NE(noConfig.Err().find("--config"), std::string::npos);
}

TEST(Command, ServesUntilSigtermAndTellsItsPort) {
    support::TempFolder dir;
    fixtures::WriteFile(dir / "tree/android/fat", "{}");
    auto config = fixtures::WriteFile(dir / "devserver.json",
                                      R"({"port": 8, "mounts": [{"prefix": "/res", "root": "tree"}],
        "gateway": {"fetch": {"client_ver": "1", "profile": {"res_url": "{origin}/res/"}}}})");
    auto portFile = dir.Path() / "port";
    // The port 0 given here must win over the 8 in the file; it lets the system choose a free
    // port, which the port file then tells.
    Command server(dir,
                   {"--config", config.string(), "--port", "0", "--port-file", portFile.string()});
    // Waits at most 500 * 10 ms, about five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(portFile); ++i)
        std::this_thread::sleep_for(milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(portFile)) << server.Err();
    int port = std::stoi(ReadFile(portFile));
    auto origin = "http://127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(server.Out(), "listening on " + origin + "\n");

    HttpClient client;
    auto got = client.Get(origin + ServerFixture::kFetchQuery);
    EXPECT_EQ(got.status, 200);
    EXPECT_NE(got.body.find(origin + "/res/"), std::string::npos);

    kill(server.Pid(), SIGTERM);
    // The signal must lead to an orderly exit; a process simply killed by it would give -1.
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_NE(server.Err().find(std::string("GET ") + ServerFixture::kFetchQuery + " 200 "),
              std::string::npos)
        << server.Err();
}

}  // namespace
}  // namespace devserver_test
