/*
 * Pins down how a version is packed, printed and read from JSON, and how the gateway addresses are
 * put together. A code is the main version times 10000 plus the sub version, and the text splits
 * the sub version again by 100. The GameConfig version, its request sources and the engine
 * settings are static, so tests that change the settings or the sources put them back before they
 * end.
 */
#include "host/boot/GameConfig.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "host/boot/ChannelDefines.h"
#include "host/boot/GameVersion.h"

namespace {

using host::GameConfig;
using VersionInfo = GameConfig::VersionInfo;

// `main` and `sub` are the stored parts, `code` is the two packed into one number and `text` is
// the printed form. `name` labels the row in a failure.
struct VersionCase {
    const char* name;
    VersionInfo info;
    int32_t main;
    int32_t sub;
    int32_t code;
    const char* text;
};

// For 21804 the parts are 2 and 1804, and 1804 prints as 18 and 4. The parts are not padded, so
// 105 gives "1.5". A sub version above 9999 stays whole in its field but carries into the code: 2
// * 10000 + 12345 = 32345.
TEST(VersionInfo, CodesAndTexts) {
    const VersionCase cases[] = {
        {"build code", VersionInfo(21804), 2, 1804, 21804, "2.18.4"},
        {"zero", VersionInfo(0), 0, 0, 0, "0.0.0"},
        {"patch below ten", VersionInfo(20105), 2, 105, 20105, "2.1.5"},
        {"sub not folded", VersionInfo(2, 12345), 2, 12345, 32345, "2.123.45"},
        {"no arguments", VersionInfo(), 0, 0, 0, "0.0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.info.MainVersion, c.main);
        EXPECT_EQ(c.info.SubVersion, c.sub);
        EXPECT_EQ(c.info.GetVersionCode(), c.code);
        EXPECT_EQ(c.info.GetVersion(), c.text);
    }
}

TEST(VersionInfo, FreshRecordHasEmptyStringsAndZeroGroup) {
    for (const auto& info : {VersionInfo(), VersionInfo(1, 2), VersionInfo(21804)}) {
        EXPECT_EQ(info.FatChecksumGroup, 0u);
        for (const auto* s : {&info.ResRoot, &info.ResRootPublish, &info.ResRootPublishOVS,
                              &info.ApkUrl, &info.IpaUrl, &info.versionJson, &info.area}) {
            EXPECT_EQ(*s, "");
        }
    }
}

// 30001 splits into 3 and 1. Both old parts must go, including the 9999, the largest sub version
// that does not carry into the main one.
TEST(VersionInfo, SetVersionCodeReplacesBothParts) {
    VersionInfo info(7, 9999);
    info.SetVersionCode(30001);
    EXPECT_EQ(info.MainVersion, 3);
    EXPECT_EQ(info.SubVersion, 1);
}

TEST(GameConfig, StartsAtBuildVersion) {
    EXPECT_EQ(GameConfig::version.GetVersionCode(), host::GameVersion::code);
    EXPECT_EQ(GameConfig::version.GetVersion(), "2.18.4");
    EXPECT_EQ(host::ChannelDefines::GetChannelID(), "quendral");
    EXPECT_EQ(host::ChannelDefines::GetChannelName(), "");
}

// Settings are cleared first so that a value left by another test cannot hide the default. The
// setting supplies scheme, host and port together, and only the path is added to it.
TEST(GameConfig, GatewayUrlsComeFromTheSettingWithLoopbackDefault) {
    engine::Settings::Clear();
    EXPECT_EQ(GameConfig::GateVersionUrl(), "http://127.0.0.1:8080/api/ver/get");
    EXPECT_EQ(GameConfig::VerFetchUrl(), "http://127.0.0.1:8080/api/ver/fetch");
    engine::Settings::Set("gateway.url", "https://gw.example.test:9443");
    EXPECT_EQ(GameConfig::GateVersionUrl(), "https://gw.example.test:9443/api/ver/get");
    EXPECT_EQ(GameConfig::VerFetchUrl(), "https://gw.example.test:9443/api/ver/fetch");
    engine::Settings::Clear();
}

// The fixed sources make the whole address predictable. The last parameter stays "rv2" whatever is
// passed, even when the argument itself holds an ampersand and a second "force" key.
TEST(GameConfig, VersionRequestUrlIgnoresTheForceArgument) {
    engine::Settings::Set("gateway.url", "http://gw.test");
    auto saved = GameConfig::requestSources;
    GameConfig::requestSources = {
        .DeviceUDID = [] { return std::string("dev-42"); },
        .GetPlatformFolder = [] { return std::string("android"); },
        .ServerTime = [] { return int64_t{1622823449}; },
    };
    // This stays in place after the test, but it has the same code as the build version that
    // StartsAtBuildVersion expects, so the order of the two tests does not matter.
    GameConfig::version = VersionInfo(21804);
    const std::string expected =
        "http://gw.test/api/ver/get?ver=2.18.4&udid=dev-42&os=android&time=1622823449"
        "&fw=1&force=rv2";
    EXPECT_EQ(GameConfig::MakeVersionRequestUrl(), expected);
    for (const char* force : {"", "rv1", "x&force=rv9", "rv2"}) {
        EXPECT_EQ(GameConfig::MakeVersionRequestUrl(force), expected) << "force=" << force;
    }
    GameConfig::requestSources = saved;
    engine::Settings::Clear();
}

// 4294967295 is the largest uint32_t, so the group must not pass through a signed 32-bit value.
// Unknown keys are ignored on reading and are not written back, so "extra" is erased before the
// two documents are compared.
TEST(VersionInfo, ReadsTheGatewayAnswer) {
    auto answer = nlohmann::json::parse(R"({
        "MainVersion": 2, "SubVersion": 1900, "FatChecksumGroup": 4294967295,
        "ResRoot": "r", "ResRootPublish": "rp", "ResRootPublishOVS": "https://cdn.test/",
        "ApkUrl": "a", "IpaUrl": "i", "versionJson": "{}", "area": "inner", "extra": [1]
    })");
    auto info = answer.get<VersionInfo>();
    EXPECT_EQ(info.GetVersionCode(), 21900);
    EXPECT_EQ(info.FatChecksumGroup, 4294967295u);
    EXPECT_EQ(info.ResRootPublishOVS, "https://cdn.test/");
    EXPECT_EQ(info.versionJson, "{}");
    EXPECT_EQ(info.area, "inner");

    nlohmann::json written = info;
    EXPECT_EQ(written.size(), 10u);
    answer.erase("extra");
    EXPECT_EQ(written, answer);
}

// An answer may be partial: a missing key leaves the field at its default and is not an error.
TEST(VersionInfo, MissingKeysKeepDefaults) {
    auto info = nlohmann::json::parse(R"({"SubVersion": 5, "area": "outer"})").get<VersionInfo>();
    EXPECT_EQ(info.MainVersion, 0);
    EXPECT_EQ(info.SubVersion, 5);
    EXPECT_EQ(info.area, "outer");
    EXPECT_EQ(info.ResRoot, "");
}

// JSON has one number type, so a sender may write 2 as 2.0. Such a value is accepted as long as
// nothing is lost by making it an integer.
TEST(VersionInfo, WholeNumbersWithAFractionPartAreIntegers) {
    auto info = nlohmann::json::parse(R"({"MainVersion": 2.0, "FatChecksumGroup": 4294967295.0})")
                    .get<VersionInfo>();
    EXPECT_EQ(info.MainVersion, 2);
    EXPECT_EQ(info.FatChecksumGroup, 4294967295u);
}

// Each text is valid JSON, so the exception comes from the conversion and not from parsing. The
// numbers sit just outside their ranges: 2147483648 is one above int32_t, while -1 and 4294967296
// are one below and one above uint32_t. A key that is present but null is an error, unlike a
// missing one.
TEST(VersionInfo, WrongTypesAreErrors) {
    const char* answers[] = {
        R"({"MainVersion": "2"})",
        R"({"SubVersion": 1.5})",
        R"({"MainVersion": 2147483648})",
        R"({"FatChecksumGroup": -1})",
        R"({"FatChecksumGroup": 4294967296})",
        R"({"ResRoot": 5})",
        R"({"area": null})",
        R"([{"MainVersion": 2}])",
        "null",
    };
    for (const char* text : answers) {
        EXPECT_THROW(nlohmann::json::parse(text).get<VersionInfo>(), nlohmann::json::exception)
            << text;
    }
}

}  // namespace
