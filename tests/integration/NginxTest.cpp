#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "TestCerts.h"
#include "UpdateWorld.h"

namespace integration {

namespace {

namespace fs = std::filesystem;

constexpr const char* NGINX = "/usr/sbin/nginx";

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
    return ntohs(address.sin_port);
}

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

// nginx in the foreground, without a master process, everything it writes below `dir`, serving
// `published` at "/pub/rv2/" over HTTPS.
std::string NginxConfig(const fs::path& dir, int port, const TestCerts& certs,
                        const fs::path& published) {
    std::string d = dir.string();
    return "daemon off;\nmaster_process off;\npid " + d + "/nginx.pid;\nerror_log " + d +
           "/error.log info;\nevents { worker_connections 64; }\nhttp {\n  access_log " + d +
           "/access.log;\n  client_body_temp_path " + d + "/body;\n  proxy_temp_path " + d +
           "/proxy;\n  fastcgi_temp_path " + d + "/fastcgi;\n  uwsgi_temp_path " + d +
           "/uwsgi;\n  scgi_temp_path " + d +
           "/scgi;\n  server {\n    listen 127.0.0.1:" + std::to_string(port) +
           " ssl;\n    ssl_certificate " + certs.cert.string() + ";\n    ssl_certificate_key " +
           certs.key.string() + ";\n    location /pub/rv2/ { alias " + published.string() +
           "/; }\n  }\n}\n";
}

// The gateway stays on devserver; the files come from nginx over HTTPS with the test CA.
TEST(Nginx, AResourceUpdateOverHttpsThroughNginx) {
    if (!fs::exists(NGINX)) GTEST_SKIP() << "no " << NGINX;
    UpdateWorld world;
    world.InstallApp(V1());
    fs::path v2 = world.Publish("v2", V2());
    fs::path dir = world.Root() / "nginx";
    TestCerts certs(dir / "certs", "IP:127.0.0.1,DNS:localhost");
    int port = FreePort();
    fixtures::WriteFile(dir / "nginx.conf", NginxConfig(dir, port, certs, v2));
    HostProcess nginx({NGINX, "-p", dir.string(), "-c", (dir / "nginx.conf").string(), "-e",
                       (dir / "error.log").string()},
                      {}, dir / "nginx.out");
    for (int i = 0; i < 200 && !Accepts(port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Accepts(port)) << nginx.Output() << fixtures::ReadFile(dir / "error.log");

    nlohmann::json config = UpdateWorld::GatewayConfig(1805, v2);
    config.erase("mounts");
    config["gateway"]["version"]["ResRootPublishOVS"] =
        "https://127.0.0.1:" + std::to_string(port) + "/pub/";
    auto gateway = UpdateWorld::Serve(config);
    HostResult run = world.Run(gateway->Origin(), {"net.ca_bundle=" + certs.ca.string()});
    nginx.Terminate();

    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Saw("version v2")) << run.output;
    EXPECT_EQ(world.StoredVersion(), 21805);
    EXPECT_TRUE(world.Problems().empty());
    std::string access = fixtures::ReadFile(dir / "access.log");
    EXPECT_NE(access.find("GET /pub/rv2/android/fat?r="), std::string::npos) << access;
    EXPECT_NE(access.find("GET /pub/rv2/android/bundle/ui."), std::string::npos) << access;
    EXPECT_EQ(access.find("/bundle/common."), std::string::npos) << access;
}

}  // namespace

}  // namespace integration
