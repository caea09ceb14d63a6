/*
 * Runs one update from v1 to v2 with the gateway and the files on different servers. The gateway's
 * configuration is pointed at nginx before it starts, the host gets the test CA, and nginx's
 * access log then shows which files were requested.
 */
#include <gtest/gtest.h>

#include <memory>

#include "NginxServer.h"
#include "TestCerts.h"
#include "UpdateWorld.h"

namespace integration {

namespace {

// The gateway stays on devserver; the files come from nginx over HTTPS with the test CA.
TEST(Nginx, AResourceUpdateOverHttpsThroughNginx) {
    if (!NginxServer::Installed()) GTEST_SKIP() << "no " << NginxServer::PROGRAM;
    UpdateWorld world;
    world.InstallApp(V1());
    std::filesystem::path v2 = world.Publish("v2", V2());
    std::filesystem::path dir = world.Root() / "nginx";
    TestCerts certs(dir / "certs", "IP:127.0.0.1,DNS:localhost");
    auto nginx =
        std::make_unique<NginxServer>(dir, NginxServer::Locations{{"/pub/rv2/", v2}}, &certs);

    nlohmann::json config = UpdateWorld::GatewayConfig(1805, v2);
    // Without its mounts the gateway no longer offers the files, so the downloads have to come
    // from nginx.
    config.erase("mounts");
    config["gateway"]["version"]["ResRootPublishOVS"] = nginx->Origin() + "/pub/";
    auto gateway = UpdateWorld::Serve(config);
    HostResult run = world.Run(gateway->Origin(), {"net.ca_bundle=" + certs.ca.string()});
    std::string access = nginx->AccessLog();
    nginx.reset();

    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Saw("version v2")) << run.output;
    EXPECT_EQ(world.StoredVersion(), 21805);
    EXPECT_TRUE(world.Problems().empty());
    EXPECT_NE(access.find("GET /pub/rv2/android/fat?r="), std::string::npos) << access;
    EXPECT_NE(access.find("GET /pub/rv2/android/bundle/ui."), std::string::npos) << access;
    // The common pack is the same in v1 and v2, so an update that fetches only changes must not
    // request it.
    EXPECT_EQ(access.find("/bundle/common."), std::string::npos) << access;
}

}  // namespace

}  // namespace integration
