#include "tools/fatpack/Command.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "tools/fatpack/Fatpack.h"

namespace fatpack {

namespace {

constexpr std::string_view kUsage =
    R"(usage: fatpack --manifest FILE --out DIR [--remote PLATFORM [--group N]]

Builds the packs, stored files and resource index ("fat") described by a fatpack.json
manifest. Paths in the manifest are relative to the manifest's folder.

The manifest's "cacheInfo" may name a pack-building configuration: a JSON object of pack
name arrays "NotCache", "CacheInScene", "CacheAllTime", "NotCompress", "CompressLZMA" and
"CompressLZ4". A pack under "CacheInScene" is indexed with retention class InScene, one
under "CacheAllTime" with AllTime; the compression arrays are read but not applied.

  --manifest FILE     the manifest (fatpack.json)
  --out DIR           without --remote: the packaged folder to write (fat, bundle/, files/)
                      with --remote: the resource server's root; DIR/PLATFORM is written
  --remote PLATFORM   write the remote tree of android, ios, osx or windows
  --group N           also write the index as fat.N (N from 1 on), for clients that ask
                      for a checksum group
  --help              this text

The target folder is built beside itself and replaced as a whole; an existing folder is
replaced only when it is an earlier fatpack output.
)";

struct BadUsage {
    std::string message;
};

std::optional<uint32_t> ParseGroup(std::string_view text) {
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Options ParseOptions(std::span<const std::string_view> args) {
    Options options;
    bool haveManifest = false;
    bool haveOut = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view option = args[i];
        if (option != "--manifest" && option != "--out" && option != "--remote" &&
            option != "--group") {
            throw BadUsage{fmt::format("unknown option \"{}\"", option)};
        }
        if (i + 1 == args.size()) throw BadUsage{fmt::format("{} needs a value", option)};
        std::string_view value = args[++i];
        if (option == "--manifest") {
            options.manifest = value;
            haveManifest = true;
        } else if (option == "--out") {
            options.out = value;
            haveOut = true;
        } else if (option == "--remote") {
            options.remote = std::string(value);
        } else {
            options.group = ParseGroup(value);
            if (!options.group)
                throw BadUsage{fmt::format("--group \"{}\" is not a number", value)};
        }
    }
    if (!haveManifest) throw BadUsage{"--manifest is missing"};
    if (!haveOut) throw BadUsage{"--out is missing"};
    return options;
}

}  // namespace

int RunCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
    }
    try {
        Options options = ParseOptions(args);
        host::XFat::XFatInfo info = Build(options);
        fmt::print(out, "fatpack: wrote {} ({} packs, {} files, {} scenes)\n",
                   TargetFolder(options).string(), info.packs.size(), info.files.size(),
                   info.scenes.size());
        return 0;
    } catch (const BadUsage& bad) {
        fmt::print(err, "fatpack: {}\nTry 'fatpack --help'.\n", bad.message);
        return 2;
    } catch (const Error& error) {
        fmt::print(err, "fatpack: {}\n", error.what());
        return 1;
    }
}

}  // namespace fatpack
