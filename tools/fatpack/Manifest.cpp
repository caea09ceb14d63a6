#include "tools/fatpack/Manifest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "host/util/GUtility.h"
#include "host/util/Utf8.h"

namespace fatpack {

namespace fs = std::filesystem;
using host::XFat;
using Json = nlohmann::json;

namespace {

// Prints text as a JSON string, so quotes and control characters appear escaped. Invalid UTF-8 is
// replaced by a substitute character; the default handler would throw and hide the message being
// built.
std::string Quote(std::string_view text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads one manifest file; every failure names the file, the place in it and the problem.
class Reader {
  public:
    Reader(fs::path file, fs::path root) : file_(std::move(file)), root_(std::move(root)) {}

    // Being noreturn lets functions such as Choice end in a call to it without a return value. An
    // empty `where` stands for the top level and is left out of the message.
    [[noreturn]] void Fail(std::string_view where, std::string_view what) const {
        throw Error(fmt::format("{}: {}{}", file_.string(),
                                where.empty() ? "" : fmt::format("{}: ", where), what));
    }

    const Json& Object(const Json& json, std::string_view where) const {
        if (!json.is_object()) Fail(where, "must be an object");
        return json;
    }

    // Optional keys fall back to defaults when absent, so a misspelled one would otherwise be
    // ignored without notice. The caller checks first that `object` is an object.
    void OnlyKeys(const Json& object, std::string_view where,
                  std::initializer_list<std::string_view> keys) const {
        for (const auto& [key, value] : object.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                Fail(where, "unknown key " + Quote(key));
            }
        }
    }

    // Requires the key and a string value. An empty string passes; Name and CheckRelative refuse
    // it where it matters.
    std::string Text(const Json& object, const char* key, std::string_view where) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(where, fmt::format("missing key \"{}\"", key));
        if (!it->is_string()) Fail(where, fmt::format("key \"{}\" must be a string", key));
        return it->get<std::string>();
    }

    std::vector<std::string> Texts(const Json& object, const char* key,
                                   std::string_view where) const {
        auto it = object.find(key);
        // A missing key means an empty list, while a key that is present with null fails the array
        // check below.
        if (it == object.end()) return {};
        if (!it->is_array())
            Fail(where, fmt::format("key \"{}\" must be an array of strings", key));
        std::vector<std::string> texts;
        for (const Json& item : *it) {
            if (!item.is_string()) {
                Fail(where, fmt::format("key \"{}\" must be an array of strings", key));
            }
            texts.push_back(item.get<std::string>());
        }
        return texts;
    }

    // Maps a string to one of `choices` by exact, case-sensitive match. The fallback applies only
    // when the key is absent; a wrong type or an unknown word fails. The list of allowed words
    // grows as the loop passes each mismatch, so it is complete by the time Fail prints it.
    template <class Enum>
    Enum Choice(const Json& object, const char* key, std::string_view where,
                std::initializer_list<std::pair<std::string_view, Enum>> choices,
                Enum fallback) const {
        if (!object.contains(key)) return fallback;
        std::string value = Text(object, key, where);
        std::string allowed;
        for (const auto& [text, choice] : choices) {
            if (text == value) return choice;
            allowed += (allowed.empty() ? "" : ", ") + Quote(text);
        }
        Fail(where,
             fmt::format("key \"{}\" is {}; it must be one of {}", key, Quote(value), allowed));
    }

    // Only ReadPack passes `allowResource`. For scripts and loose files the key may still be
    // written, but "Streaming" is its one accepted value.
    XFat::Location Location(const Json& object, std::string_view where, bool allowResource) const {
        if (allowResource) {
            return Choice(
                object, "location", where,
                {{"Streaming", XFat::Location::Streaming}, {"Resource", XFat::Location::Resource}},
                XFat::Location::Streaming);
        }
        return Choice(object, "location", where, {{"Streaming", XFat::Location::Streaming}},
                      XFat::Location::Streaming);
    }

    std::string Name(const Json& object, std::string_view where) const {
        std::string name = Text(object, "name", where);
        if (!XFat::IsSafeName(name)) {
            Fail(where, "bad name " + Quote(name) +
                            ": names become file names and URLs, so they are not empty, \".\" or "
                            "\"..\" and hold no \"/\", \"\\\" or control character");
        }
        return name;
    }

    // A path inside the content root: relative, "/"-separated, no empty, "." or ".." parts.
    void CheckRelative(std::string_view path, std::string_view where, std::string_view what) const {
        bool sound = !path.empty();
        // Checks one part per pass. For "a/b" the parts are "a" at 0 and "b" at 2, then start is
        // 4, past the size 3, and the loop ends. The `<=` matters for "a/": start becomes 2, equal
        // to the size, and one more pass sees the empty last part and refuses it. A leading slash
        // fails at once, as its first part is empty.
        for (size_t start = 0; sound && start <= path.size();) {
            size_t slash = std::min(path.find('/', start), path.size());
            sound = XFat::IsSafeName(path.substr(start, slash - start));
            start = slash + 1;
        }
        if (!sound) {
            Fail(where, fmt::format("{} {} is not a relative path of the content tree", what,
                                    Quote(path)));
        }
    }

    void CheckFile(std::string_view path, std::string_view where, std::string_view what) const {
        // The form is checked before the disk is touched, so a path with ".." parts is never
        // looked up outside the root.
        CheckRelative(path, where, what);
        if (!fs::is_regular_file(root_ / path)) {
            Fail(where, fmt::format("{} {} does not exist ({})", what, Quote(path),
                                    (root_ / path).string()));
        }
    }

    const fs::path& Root() const { return root_; }

  private:
    fs::path file_;
    fs::path root_;
};

// Gives the place of an entry for messages, such as packs[2] or, once the name is known, packs[2]
// "ui".
std::string Where(std::string_view list, size_t index, std::string_view name = {}) {
    return name.empty() ? fmt::format("{}[{}]", list, index)
                        : fmt::format("{}[{}] {}", list, index, Quote(name));
}

const Json& List(const Reader& reader, const Json& top, const char* key) {
    // Static because the function returns a reference, which must outlive the call. A missing
    // section thus reads like an empty one.
    static const Json empty = Json::array();
    auto it = top.find(key);
    if (it == top.end()) return empty;
    if (!it->is_array()) reader.Fail(key, "must be an array");
    return *it;
}

template <class Item>
void CheckUnique(const Reader& reader, const std::vector<Item>& items, std::string_view list,
                 std::string_view kind) {
    // Holds views into the items' names, so `items` must not change while this runs. The second of
    // two equal names is the one reported.
    std::set<std::string_view> seen;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!seen.insert(items[i].name).second) {
            reader.Fail(Where(list, i),
                        fmt::format("duplicate {} name {}", kind, Quote(items[i].name)));
        }
    }
}

// Checks the keys of the entry at `list`[`index`] and reads its name; `where` then names it.
std::string EntryName(const Reader& reader, const Json& json, std::string_view list, size_t index,
                      std::initializer_list<std::string_view> keys, std::string& where) {
    where = Where(list, index);
    // Up to the end of this block `where` has only the index, since a bad entry may have no usable
    // name to show.
    reader.OnlyKeys(reader.Object(json, where), where, keys);
    std::string name = reader.Name(json, where);
    where = Where(list, index, name);
    return name;
}

Manifest::Pack ReadPack(const Reader& reader, const Json& json, size_t index) {
    std::string where;
    Manifest::Pack pack;
    pack.name = EntryName(
        reader, json, "packs", index,
        {"name", "members", "dependencies", "cacheType", "compression", "location"}, where);
    pack.members = reader.Texts(json, "members", where);
    pack.dependencies = reader.Texts(json, "dependencies", where);
    pack.cacheType = reader.Choice(json, "cacheType", where,
                                   {{"None", XFat::CacheType::None},
                                    {"InScene", XFat::CacheType::InScene},
                                    {"AllTime", XFat::CacheType::AllTime}},
                                   XFat::CacheType::None);
    pack.deflate =
        reader.Choice(json, "compression", where, {{"deflate", true}, {"store", false}}, true);
    pack.location = reader.Location(json, where, true);
    std::set<std::string_view> seen;
    for (const std::string& member : pack.members) {
        reader.CheckFile(member, where, "member");
        // The loading facade looks paths up in lower case, so other members cannot be reached.
        if (host::Utf8::Lower(member) != member) {
            reader.Fail(where, "member " + Quote(member) +
                                   " has upper-case letters; assets are "
                                   "looked up by lower-case path");
        }
        if (!seen.insert(member).second)
            reader.Fail(where, "member " + Quote(member) + " listed twice");
    }
    return pack;
}

[[noreturn]] void FailCycle(const Reader& reader, const std::vector<Manifest::Pack>& packs,
                            std::span<const size_t> trail, size_t again) {
    std::string cycle;
    for (auto it = std::find(trail.begin(), trail.end(), again); it != trail.end(); ++it)
        cycle += Quote(packs[*it].name) + " -> ";
    reader.Fail("packs", "dependency cycle " + cycle + Quote(packs[again].name));
}

// Every dependency names a pack of the manifest, and no pack depends on itself through others.
// Depth first with a stack of its own: a chain of many thousand packs is no deeper for it.
void CheckDependencies(const Reader& reader, const std::vector<Manifest::Pack>& packs) {
    std::map<std::string_view, size_t> byName;
    for (size_t i = 0; i < packs.size(); ++i)
        byName[packs[i].name] = i;
    std::vector<std::vector<size_t>> edges(packs.size());
    for (size_t i = 0; i < packs.size(); ++i) {
        for (const std::string& dependency : packs[i].dependencies) {
            auto found = byName.find(dependency);
            if (found == byName.end()) {
                reader.Fail(Where("packs", i, packs[i].name),
                            "dependency " + Quote(dependency) + " is not a pack of the manifest");
            }
            edges[i].push_back(found->second);
        }
    }
    enum class Mark : uint8_t { New, Open, Done };
    std::vector<Mark> marks(packs.size(), Mark::New);
    std::vector<size_t> trail;  // the open packs, each depending on the next
    std::vector<size_t> next;   // per open pack: the index of its next dependency to visit
    for (size_t root = 0; root < packs.size(); ++root) {
        if (marks[root] != Mark::New) continue;
        marks[root] = Mark::Open;
        trail.push_back(root);
        next.push_back(0);
        while (!trail.empty()) {
            size_t pack = trail.back();
            if (next.back() == edges[pack].size()) {
                marks[pack] = Mark::Done;
                trail.pop_back();
                next.pop_back();
                continue;
            }
            size_t dependency = edges[pack][next.back()++];
            if (marks[dependency] == Mark::Open) FailCycle(reader, packs, trail, dependency);
            if (marks[dependency] == Mark::New) {
                marks[dependency] = Mark::Open;
                trail.push_back(dependency);
                next.push_back(0);
            }
        }
    }
}

// The section itself is optional, but once present it must name an existing folder.
Manifest::Scripts ReadScripts(const Reader& reader, const Json& json) {
    reader.OnlyKeys(reader.Object(json, "scripts"), "scripts", {"folder", "location"});
    Manifest::Scripts scripts;
    scripts.folder = reader.Text(json, "folder", "scripts");
    reader.CheckRelative(scripts.folder, "scripts", "folder");
    if (!fs::is_directory(reader.Root() / scripts.folder)) {
        reader.Fail("scripts", fmt::format("folder {} does not exist ({})", Quote(scripts.folder),
                                           (reader.Root() / scripts.folder).string()));
    }
    scripts.location = reader.Location(json, "scripts", false);
    return scripts;
}

// The ".lua" files under the scripts folder, sorted, each with the index name it is asked by.
std::vector<Manifest::Script> FindScripts(const Reader& reader, const Manifest::Scripts& scripts) {
    fs::path folder = reader.Root() / scripts.folder;
    std::vector<Manifest::Script> found;
    // The entry last seen is the folder an iterator error could not open.
    std::error_code error;
    fs::path seen = folder;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        seen = it->path();
        if (!it->is_regular_file() || seen.extension() != ".lua") continue;
        std::string module = seen.lexically_relative(folder).replace_extension().generic_string();
        found.push_back(
            {(fs::path(scripts.folder) / seen.lexically_relative(folder)).generic_string(),
             Manifest::ScriptIndexName(module)});
    }
    if (error) {
        reader.Fail("scripts",
                    fmt::format("{}: cannot be listed: {}", seen.string(), error.message()));
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.path < b.path; });
    std::map<std::string_view, std::string_view> owner;
    for (const auto& script : found) {
        auto [it, fresh] = owner.emplace(script.indexName, script.path);
        if (!fresh) {
            reader.Fail("scripts", fmt::format("{} and {} are the same module to the loader",
                                               Quote(it->second), Quote(script.path)));
        }
    }
    return found;
}

Manifest::File ReadFile(const Reader& reader, const Json& json, size_t index) {
    std::string where;
    Manifest::File file;
    file.name = EntryName(reader, json, "files", index, {"name", "path", "location"}, where);
    file.path = reader.Text(json, "path", where);
    reader.CheckFile(file.path, where, "path");
    file.location = reader.Location(json, where, false);
    return file;
}

// Needs the finished pack list, since it looks up the scene's pack and its location. The document
// does not have to be a member of that pack; BuildPack adds it.
Manifest::Scene ReadScene(const Reader& reader, const Json& json, size_t index,
                          const std::vector<Manifest::Pack>& packs) {
    std::string where;
    Manifest::Scene scene;
    scene.name = EntryName(reader, json, "scenes", index, {"name", "pack", "document"}, where);
    scene.pack = reader.Text(json, "pack", where);
    auto pack = std::find_if(packs.begin(), packs.end(),
                             [&](const auto& p) { return p.name == scene.pack; });
    if (pack == packs.end())
        reader.Fail(where, "pack " + Quote(scene.pack) + " is not a pack of the manifest");
    if (pack->location == XFat::Location::Resource) {
        reader.Fail(where, "pack " + Quote(scene.pack) +
                               " is at Resource and has no archive to hold a scene");
    }
    scene.document = reader.Text(json, "document", where);
    reader.CheckFile(scene.document, where, "document");
    // The stem drops the folders and the last extension, so "maps/city.json" fits only a scene
    // named "city".
    if (fs::path(scene.document).stem() != scene.name) {
        reader.Fail(where, "document " + Quote(scene.document) + " must be named after the scene");
    }
    return scene;
}

// The retention lists of the pack-building configuration name packs of the manifest, each
// once, and agree with the "cacheType" a pack gives itself.
host::BundleExtraCacheInfo ReadCacheInfo(const Reader& reader, const Json& top,
                                         const std::vector<Manifest::Pack>& packs) {
    std::string path = reader.Text(top, "cacheInfo", "");
    reader.CheckFile(path, "cacheInfo", "file");
    std::ifstream in(reader.Root() / path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    host::BundleExtraCacheInfo info;
    try {
        info = host::BundleExtraCacheInfo::FromJson(text);
    } catch (const std::runtime_error& error) {
        reader.Fail("cacheInfo", Quote(path) + ": " + error.what());
    }
    const std::tuple<const char*, const std::vector<std::string>&, XFat::CacheType> lists[] = {
        {"NotCache", info.NotCache, XFat::CacheType::None},
        {"CacheInScene", info.CacheInScene, XFat::CacheType::InScene},
        {"CacheAllTime", info.CacheAllTime, XFat::CacheType::AllTime}};
    std::map<std::string_view, std::pair<const char*, XFat::CacheType>> classOf;
    for (const auto& [list, names, cacheType] : lists) {
        for (const std::string& name : names) {
            if (std::none_of(packs.begin(), packs.end(),
                             [&](const auto& pack) { return pack.name == name; })) {
                reader.Fail("cacheInfo", fmt::format("\"{}\" of {} names {}, which is not a pack "
                                                     "of the manifest",
                                                     list, Quote(path), Quote(name)));
            }
            auto [it, fresh] = classOf.try_emplace(name, list, cacheType);
            if (!fresh) {
                reader.Fail("cacheInfo",
                            fmt::format("{} is in both \"{}\" and \"{}\" of {}", Quote(name),
                                        it->second.first, list, Quote(path)));
            }
        }
    }
    for (size_t i = 0; i < packs.size(); ++i) {
        auto it = classOf.find(packs[i].name);
        if (it == classOf.end() || packs[i].cacheType == XFat::CacheType::None ||
            packs[i].cacheType == it->second.second) {
            continue;
        }
        reader.Fail(
            Where("packs", i, packs[i].name),
            fmt::format("\"cacheType\" contradicts \"{}\" of {}", it->second.first, Quote(path)));
    }
    return info;
}

Json ParseFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(fmt::format("{}: cannot be read", file.string()));
    try {
        // Only syntax errors are caught here; wrong types and keys are left to Reader, which can
        // name the place.
        return Json::parse(in);
    } catch (const Json::parse_error& error) {
        throw Error(fmt::format("{}: not JSON: {}", file.string(), error.what()));
    }
}

}  // namespace

Manifest Manifest::Load(const fs::path& file) {
    Manifest manifest;
    manifest.root = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    Reader reader(file, manifest.root);
    Json top = ParseFile(file);
    reader.OnlyKeys(reader.Object(top, ""), "",
                    {"packs", "scripts", "files", "scenes", "cacheInfo"});
    const Json& packs = List(reader, top, "packs");
    for (size_t i = 0; i < packs.size(); ++i)
        manifest.packs.push_back(ReadPack(reader, packs[i], i));
    CheckUnique(reader, manifest.packs, "packs", "pack");
    CheckDependencies(reader, manifest.packs);
    if (top.contains("cacheInfo")) manifest.cacheInfo = ReadCacheInfo(reader, top, manifest.packs);
    if (top.contains("scripts")) {
        manifest.scripts = ReadScripts(reader, top["scripts"]);
        manifest.scriptFiles = FindScripts(reader, *manifest.scripts);
    }
    const Json& files = List(reader, top, "files");
    for (size_t i = 0; i < files.size(); ++i)
        manifest.files.push_back(ReadFile(reader, files[i], i));
    CheckUnique(reader, manifest.files, "files", "file");
    for (size_t i = 0; i < manifest.files.size(); ++i) {
        for (const auto& script : manifest.scriptFiles) {
            if (script.indexName == manifest.files[i].name) {
                reader.Fail(Where("files", i), "duplicate file name " + Quote(script.indexName) +
                                                   ": it is the index name of " +
                                                   Quote(script.path));
            }
        }
    }
    const Json& scenes = List(reader, top, "scenes");
    for (size_t i = 0; i < scenes.size(); ++i) {
        manifest.scenes.push_back(ReadScene(reader, scenes[i], i, manifest.packs));
    }
    CheckUnique(reader, manifest.scenes, "scenes", "scene");
    return manifest;
}

std::string Manifest::ScriptIndexName(std::string_view modulePath) {
    std::string name(modulePath);
    // Dots and slashes end up alike, so "ui.main" and "ui/main" both hash as "ui+main" and a
    // module is found by either spelling.
    std::replace(name.begin(), name.end(), '.', '/');
    std::replace(name.begin(), name.end(), '/', '+');
    return host::GUtility::Md5Sum(name);
}

}  // namespace fatpack
