/*
 * Turns the lists of packs, files and scenes into JSON text and back. ToJson hands each list to
 * WriteList, which makes a small ordered object per entry through ToObject and appends its dump to
 * one string. Parse leaves all the reading to XFatInfoReader and keeps just the lists from its
 * result.
 */
#include <nlohmann/json.hpp>

#include "host/res/XFat.h"
#include "host/res/XFatInfoReader.h"

namespace host {

namespace {

using Json = nlohmann::ordered_json;

Json Names(const NameList& names) {
    // Starting from an explicit array makes an empty list come out as [], where a default Json
    // value would be null.
    Json array = Json::array();
    for (std::string_view n : names)
        array.push_back(n);
    return array;
}

// The keys every kind writes after its own, in the file's order.
void AddCommon(Json& json, const XFat::Entry& entry) {
    json["checksum"] = entry.checksum;
    json["name"] = entry.name;
    json["location"] = static_cast<int32_t>(entry.location);
    json["cacheType"] = static_cast<int32_t>(entry.cacheType);
    json["compressionType"] = static_cast<int32_t>(entry.compressionType);
    json["size"] = entry.size;
}

Json ToObject(const XFat::Pack& pack) {
    Json json = Json::object();
    json["files"] = Names(pack.files);
    json["dependencies"] = Names(pack.dependencies);
    AddCommon(json, pack);
    return json;
}

Json ToObject(const XFat::File& file) {
    Json json = Json::object();
    AddCommon(json, file);
    return json;
}

Json ToObject(const XFat::Scene& scene) {
    Json json = Json::object();
    json["bundle"] = scene.bundle;
    AddCommon(json, scene);
    return json;
}

// Entries are written one at a time, so a large index never exists as a JSON tree.
template <class T>
void WriteList(std::string& out, std::string_view key,
               const std::vector<std::shared_ptr<const T>>& entries, bool pretty) {
    out += pretty ? "\n    \"" : "\"";
    out += key;
    out += pretty ? "\": [" : "\":[";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        if (!pretty) {
            out += ToObject(*entries[i]).dump();
            continue;
        }
        out += "\n        ";
        // dump(4) indents as if the entry stood at the left margin, so eight spaces follow each
        // newline. Newlines inside names are escaped by dump and can't be mistaken for layout.
        for (char c : ToObject(*entries[i]).dump(4)) {
            out += c;
            if (c == '\n') out += "        ";
        }
    }
    if (pretty && !entries.empty()) out += "\n    ";
    out += ']';
}

}  // namespace

void XFat::XFatInfo::Init() {
    packs = {};
    files = {};
    scenes = {};
}

// A text that is just null gives nullopt, while malformed text or a repeated name throws
// XFat::FormatError. The entries outlive the reader because each pointer shares ownership of their
// storage.
std::optional<XFat::XFatInfo> XFat::XFatInfo::Parse(std::string_view text) {
    std::optional<Content> content = XFatInfoReader(text).Read();
    if (!content) return std::nullopt;
    return std::move(content->info);
}

std::string XFat::XFatInfo::ToJson(bool pretty) const {
    std::string out = "{";
    WriteList(out, "packs", packs, pretty);
    out += ',';
    WriteList(out, "files", files, pretty);
    out += ',';
    WriteList(out, "scenes", scenes, pretty);
    out += pretty ? "\n}" : "}";
    return out;
}

}  // namespace host
