#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/res/BundleExtraCacheInfo.h"
#include "host/res/XFat.h"

namespace fatpack {

// A manifest or build problem; the message names the file, the place in it and the name.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The content of a "fatpack.json": what goes into which pack, the scripts, loose files and
// scenes. Paths are relative to the manifest's folder, the content root.
struct Manifest {
    struct Pack {
        std::string name;
        std::vector<std::string> members;
        std::vector<std::string> dependencies;
        host::XFat::CacheType cacheType = host::XFat::CacheType::None;
        bool deflate = true;  // members deflated in the archive, or stored as they are
        host::XFat::Location location = host::XFat::Location::Streaming;
    };
    struct Scripts {
        std::string folder;
        host::XFat::Location location = host::XFat::Location::Streaming;
    };
    struct File {
        std::string name;
        std::string path;
        host::XFat::Location location = host::XFat::Location::Streaming;
    };
    struct Scene {
        std::string name;
        std::string pack;
        std::string document;
    };
    // A script of the scripts folder: its module path and the index name the loader asks for.
    struct Script {
        std::string path;
        std::string indexName;
    };

    std::filesystem::path root;
    std::vector<Pack> packs;
    std::optional<Scripts> scripts;
    std::vector<Script> scriptFiles;  // sorted by path
    std::vector<File> files;
    std::vector<Scene> scenes;
    // The pack-building configuration named by "cacheInfo" (empty without it): its
    // "CacheInScene" and "CacheAllTime" set the retention class of the packs they name.
    host::BundleExtraCacheInfo cacheInfo;

    // Reads and checks a manifest; throws Error.
    static Manifest Load(const std::filesystem::path& file);
    // The index name of a script module: MD5 of the module path with "." and "/" made "+".
    static std::string ScriptIndexName(std::string_view modulePath);
};

}  // namespace fatpack
