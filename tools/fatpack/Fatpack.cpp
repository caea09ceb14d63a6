#include "tools/fatpack/Fatpack.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <fstream>

#include <fmt/format.h>

#include "host/util/GUtility.h"
#include "tools/fatpack/PackArchive.h"

namespace fatpack {

namespace fs = std::filesystem;
using host::XFat;

namespace {

constexpr std::array<std::string_view, 4> kPlatforms = {"android", "ios", "osx", "windows"};

// A temporary folder beside the target; removed unless committed, which swaps it into place.
class Staging {
  public:
    explicit Staging(const fs::path& target) : target_(target) {
        fs::create_directories(target.parent_path());
        // The folder shares the target's parent so that Commit can rename it without crossing file
        // systems. For target "/out/ios" the pattern is "/out/.ios.fatpack-XXXXXX"; mkdtemp
        // overwrites the six X's in place, so afterwards `pattern` holds the real name.
        std::string pattern =
            (target.parent_path() / ("." + target.filename().string() + ".fatpack-XXXXXX"))
                .string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw Error(fmt::format("{}: cannot create a temporary folder", target.string()));
        }
        path_ = pattern;
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    // Uses the non-throwing remove_all, since this may run while an Error is unwinding. An empty
    // path_ means Commit has already moved the folder away.
    ~Staging() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }

    const fs::path& Path() const { return path_; }

    void Commit() {
        fs::path old = path_;
        old += ".old";
        bool replacing = fs::exists(target_);
        // A rename cannot replace a folder that has content, so the earlier output steps aside
        // first and is deleted only once the new one is in place.
        if (replacing) fs::rename(target_, old);
        fs::rename(path_, target_);
        path_.clear();
        if (replacing) fs::remove_all(old);
    }

  private:
    fs::path target_;
    fs::path path_;
};

// An existing target is replaced only when it is an earlier output, never an unrelated folder.
void CheckReplaceable(const fs::path& target) {
    if (!fs::exists(target)) return;
    // An empty folder passes; one with content must hold an index file at its top level.
    if (!fs::is_directory(target) ||
        (!fs::is_empty(target) && !fs::is_regular_file(target / XFat::name))) {
        throw Error(fmt::format("{}: exists and is not an earlier fatpack output; not replacing it",
                                target.string()));
    }
}

template <class T>
void SetStored(T& entry, const fs::path& stored) {
    entry.checksum = host::GUtility::ComputeFileChecksum(stored);
    uintmax_t size = fs::file_size(stored);
    // The index keeps sizes in 32 bits: 4294967295 bytes still fit, one more is refused instead of
    // being cut off.
    if (size > UINT32_MAX) throw Error(fmt::format("{}: larger than 4 GiB", stored.string()));
    entry.size = static_cast<uint32_t>(size);
}

// Moves a freshly written file to its stored name "{0}.{1}".
template <class T>
void Store(T& entry, const fs::path& written) {
    // Must come before StoredName, which is given the entry with its checksum filled in.
    SetStored(entry, written);
    fs::rename(written, written.parent_path() / XFat::StoredName(entry));
}

std::shared_ptr<XFat::Pack> BuildPack(const Manifest& manifest, const Manifest::Pack& entry,
                                      const fs::path& bundleFolder) {
    auto pack = std::make_shared<XFat::Pack>();
    pack->name = entry.name;
    pack->files = host::NameList(entry.members);
    pack->dependencies = host::NameList(entry.dependencies);
    pack->cacheType = entry.cacheType;
    pack->location = entry.location;
    // Such a pack is listed in the index without an archive, so its checksum and size keep their
    // defaults.
    if (pack->NoBundle()) return pack;
    PackArchive archive(entry.deflate);
    for (const std::string& member : entry.members)
        archive.Add(member, manifest.root / member);
    for (const auto& scene : manifest.scenes) {
        // A scene document may also be listed as a member; Add keeps the first entry, and both
        // point at the same source file.
        if (scene.pack == entry.name) archive.Add(scene.document, manifest.root / scene.document);
    }
    fs::path written = bundleFolder / (entry.name + ".zip-part");
    archive.Write(written);
    Store(*pack, written);
    return pack;
}

std::shared_ptr<XFat::File> BuildFile(const fs::path& source, std::string name,
                                      XFat::Location location, const fs::path& filesFolder) {
    auto file = std::make_shared<XFat::File>();
    file->name = std::move(name);
    file->location = location;
    // The checksum and size are taken from the copy, so they describe the bytes that are shipped
    // even if the source changes later.
    fs::path written = filesFolder / (file->name + ".part");
    fs::copy_file(source, written);
    Store(*file, written);
    return file;
}

XFat::XFatInfo WriteContent(const Manifest& manifest, const fs::path& folder) {
    fs::path bundles = folder / XFat::bundleFolder;
    fs::path files = folder / XFat::luaFolder;
    fs::create_directories(bundles);
    fs::create_directories(files);
    XFat::XFatInfo info;
    for (const auto& entry : manifest.packs)
        info.packs.push_back(BuildPack(manifest, entry, bundles));
    for (const auto& script : manifest.scriptFiles) {
        info.files.push_back(BuildFile(manifest.root / script.path, script.indexName,
                                       manifest.scripts->location, files));
    }
    for (const auto& entry : manifest.files) {
        info.files.push_back(
            BuildFile(manifest.root / entry.path, entry.name, entry.location, files));
    }
    for (const auto& entry : manifest.scenes) {
        auto scene = std::make_shared<XFat::Scene>();
        scene->name = entry.name;
        scene->bundle = entry.pack;
        scene->location = XFat::Location::Streaming;
        info.scenes.push_back(scene);
    }
    return info;
}

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Short texts sit in the stream's buffer until the flush, so a full disk may show only here.
    if (!out.flush()) throw Error(fmt::format("{}: cannot write", path.string()));
}

void CheckOptions(const Options& options) {
    if (options.remote &&
        std::find(kPlatforms.begin(), kPlatforms.end(), *options.remote) == kPlatforms.end()) {
        throw Error(
            fmt::format("unknown platform folder \"{}\"; it is one of android, ios, osx, "
                        "windows",
                        *options.remote));
    }
    if (options.group && !options.remote) throw Error("a group index belongs to a remote tree");
    // An unset group does not compare equal to 0, so only an explicit 0 is refused.
    if (options.group == 0u) throw Error("group 0 means no group; give a group from 1 on");
}

}  // namespace

fs::path TargetFolder(const Options& options) {
    fs::path out = fs::absolute(options.out).lexically_normal();
    // A trailing slash leaves an empty last part: "/work/out/" becomes "/work/out". Staging needs
    // a real last part to build its name and find the parent.
    if (out.filename().empty()) out = out.parent_path();
    return options.remote ? out / *options.remote : out;
}

XFat::XFatInfo Build(const Options& options) {
    CheckOptions(options);
    Manifest manifest = Manifest::Load(options.manifest);
    fs::path target = TargetFolder(options);
    CheckReplaceable(target);
    try {
        Staging staging(target);
        XFat::XFatInfo info = WriteContent(manifest, staging.Path());
        std::string text = info.ToJson();
        WriteText(staging.Path() / XFat::name, text);
        if (options.group) {
            WriteText(staging.Path() / fmt::format("{}.{}", XFat::name, *options.group), text);
        }
        staging.Commit();
        return info;
    } catch (const Error&) {
        throw;
    } catch (const std::runtime_error& error) {
        // File system errors derive from runtime_error, so callers get them as Error too, with the
        // same text.
        throw Error(error.what());
    }
}

}  // namespace fatpack
