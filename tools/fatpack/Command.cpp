#include "tools/fatpack/Command.h"

#include <charconv>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "engine/core/CommandLineParser.h"
#include "tools/fatpack/Fatpack.h"

namespace fatpack {

namespace {

constexpr const char* kSynopsis = "--manifest FILE --out DIR [--remote PLATFORM [--group N]]";

constexpr const char* kDescription =
    "Builds the packs, stored files and resource index (\"fat\") described by a fatpack.json\n"
    "manifest. Paths in the manifest are relative to the manifest's folder.";

constexpr const char* kNotes =
    "The manifest's \"cacheInfo\" may name a pack-building configuration: a JSON object of pack\n"
    "name arrays \"NotCache\", \"CacheInScene\", \"CacheAllTime\", \"NotCompress\", "
    "\"CompressLZMA\"\n"
    "and \"CompressLZ4\". A pack under \"CacheInScene\" is indexed with retention class InScene, "
    "one\n"
    "under \"CacheAllTime\" with AllTime; the compression arrays are read but not applied.\n"
    "\n"
    "The target folder is built beside itself and replaced as a whole; an existing folder is\n"
    "replaced only when it is an earlier fatpack output.";

std::string GroupProblem(const std::string& text) {
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return fmt::format("\"{}\" is not a number", text);
    return "";
}

// What the options read; kept apart from Options so an absent value stays absent.
struct Read {
    std::string manifest;
    std::string out;
    std::string remote;
    uint32_t group = 0;
};

void Describe(CLI::App& app, Read& read) {
    app.add_option("--manifest", read.manifest, "the manifest (fatpack.json)")
        ->type_name("FILE")
        ->required();
    app.add_option("--out", read.out,
                   "without --remote: the packaged folder to write (fat, bundle/, files/);\n"
                   "with --remote: the resource server's root; DIR/PLATFORM is written")
        ->type_name("DIR")
        ->required();
    app.add_option("--remote", read.remote, "write the remote tree of android, ios, osx or windows")
        ->type_name("PLATFORM");
    app.add_option("--group", read.group,
                   "also write the index as fat.N (N from 1 on), for clients that ask for a\n"
                   "checksum group")
        ->type_name("N")
        ->check(CLI::Validator([](std::string& text) { return GroupProblem(text); }, ""));
}

}  // namespace

int RunCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    engine::CommandLineParser parser("fatpack", kSynopsis, kDescription);
    parser.App().footer(kNotes);
    Read read;
    Describe(parser.App(), read);
    if (auto status = parser.Run({args.begin(), args.end()}, out, err)) return *status;
    Options options{read.manifest, read.out, std::nullopt, std::nullopt};
    if (parser.App().count("--remote")) options.remote = read.remote;
    if (parser.App().count("--group")) options.group = read.group;
    try {
        host::XFat::XFatInfo info = Build(options);
        fmt::print(out, "fatpack: wrote {} ({} packs, {} files, {} scenes)\n",
                   TargetFolder(options).string(), info.packs.size(), info.files.size(),
                   info.scenes.size());
        return 0;
    } catch (const Error& error) {
        fmt::print(err, "fatpack: {}\n", error.what());
        return 1;
    }
}

}  // namespace fatpack
