/*
 * Finds this process's connected sockets by walking the descriptors listed in /proc/self/fd, then
 * shuts down those bound to the given local port.
 */
#include "engine/net/AcceptedConnections.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

// Returns -1 for descriptors that are not IPv4 or IPv6 sockets, so files and pipes drop out here.
int LocalPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// A listening socket shares the local port but has no peer, so this check leaves it out.
bool Connected(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
}

// Found among the process's open descriptors.
std::vector<int> AcceptedOn(int port) {
    std::vector<int> found;
    std::error_code error;
    // With the error code, a directory that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        auto name = entry.path().filename().string();
        int fd = -1;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), fd);
        if (ec != std::errc() || end != name.data() + name.size()) continue;
        if (LocalPort(fd) == port && Connected(fd)) found.push_back(fd);
    }
    return found;
}

}  // namespace

void AcceptedConnections::ShutDown(int port) {
    // Shuts down without closing, so each descriptor number stays with its owner and cannot be
    // reused under it.
    for (int fd : AcceptedOn(port))
        ::shutdown(fd, SHUT_RDWR);
}

}  // namespace engine
