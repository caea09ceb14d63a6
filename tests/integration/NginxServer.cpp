/*
 * Writes an nginx configuration for a free loopback port, starts nginx as a HostProcess and polls
 * the port until it accepts connections. Configuration, logs and temporary files stay in one
 * folder, from which AccessLog and the startup error are read. The destructor ends the process
 * with Terminate.
 */
#include "NginxServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "TestCerts.h"

namespace integration {

namespace {

namespace fs = std::filesystem;

// Binding port 0 on loopback gives a port that is free now.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // getsockname has replaced port 0 with the number the system chose, in network byte order.
    return ntohs(address.sin_port);
}

// Connects once and closes at once; success means that something listens on the port.
bool Accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Config(const fs::path& dir, int port, const NginxServer::Locations& locations,
                   const TestCerts* certs) {
    std::string d = dir.string();
    std::ostringstream out;
    // In the foreground and without a master, the spawned process is the server itself, so the
    // signal from Terminate reaches it directly.
    out << "daemon off;\nmaster_process off;\npid " << d << "/nginx.pid;\nerror_log " << d
        << "/error.log info;\nevents { worker_connections 64; }\nhttp {\n  access_log " << d
        << "/access.log;\n";
    // Without these lines nginx would use the temporary folders it was built with, which an
    // ordinary user often cannot write.
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        out << "  " << temp << "_temp_path " << d << "/" << temp << ";\n";
    out << "  server {\n    listen 127.0.0.1:" << port << (certs ? " ssl" : "") << ";\n";
    if (certs) {
        out << "    ssl_certificate " << certs->cert.string() << ";\n    ssl_certificate_key "
            << certs->key.string() << ";\n";
    }
    // alias puts the folder in place of the prefix, and both end in a slash: with "/pub/rv2/", a
    // request for /pub/rv2/android/fat reads android/fat in the folder.
    for (const auto& [prefix, folder] : locations)
        out << "    location " << prefix << " { alias " << folder.string() << "/; }\n";
    out << "  }\n}\n";
    return out.str();
}

}  // namespace

NginxServer::NginxServer(const fs::path& dir, const Locations& locations, const TestCerts* certs)
    : dir_(dir), port_(FreePort()), https_(certs != nullptr) {
    fs::create_directories(dir);
    std::ofstream(dir / "nginx.conf", std::ios::binary) << Config(dir, port_, locations, certs);
    // The -e option covers messages from before the configuration is read, so a configuration
    // error also reaches error.log.
    process_ = std::make_unique<HostProcess>(
        std::vector<std::string>{PROGRAM, "-p", dir.string(), "-c", (dir / "nginx.conf").string(),
                                 "-e", (dir / "error.log").string()},
        std::map<std::string, std::string>{}, dir / "nginx.out");
    // Up to 200 attempts with 10 ms between them give nginx about two seconds to start.
    for (int i = 0; i < 200 && !Accepts(port_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // When this throws, the destructor of NginxServer does not run, but process_ is already built
    // and its own destructor kills the child.
    if (!Accepts(port_)) {
        throw std::runtime_error("nginx does not accept: " + process_->Output() +
                                 ReadText(dir / "error.log"));
    }
}

NginxServer::~NginxServer() {
    process_->Terminate();
}

std::string NginxServer::Origin() const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::string NginxServer::AccessLog() const {
    return ReadText(dir_ / "access.log");
}

}  // namespace integration
