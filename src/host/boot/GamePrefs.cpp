/*
 * Keeps integer and string preferences in two maps in memory and stores them as one JSON file in
 * the persistent data folder. Load reads and parses the file and replaces both maps together; the
 * getters and setters touch memory only, so a change reaches the disk when Save is called. A file
 * whose content cannot be parsed is renamed to a numbered copy by _SetAside, and the maps start
 * empty. The maps are static and have no lock, so callers must not use them from several threads
 * at once.
 */
#include "host/boot/GamePrefs.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "host/boot/JsonValue.h"

namespace host {

namespace {

constexpr std::string_view FILE_NAME = "preferences";
// Set-aside copies are "preferences.corrupt.N", N counting up; only the newest few are kept.
constexpr std::string_view CORRUPT_PREFIX = "preferences.corrupt.";
constexpr size_t CORRUPT_KEPT = 5;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// A missing member gives an empty map, so a file with only IntPrefs still loads. The reader also
// gets a label such as "IntPrefs.volume", which tells the member and key of the value it is
// reading.
template <class Map, class Read>
Map ReadMap(const nlohmann::json& file, const char* member, Read read) {
    Map map;
    auto it = file.find(member);
    if (it == file.end()) return map;
    for (const auto& [key, value] : json_value::Object(*it, member).items()) {
        map.emplace(key, read(value, std::string(member) + "." + key));
    }
    return map;
}

// The numbers of the set-aside copies in `folder`, ascending.
std::vector<uint32_t> CorruptCopyNumbers(const std::filesystem::path& folder) {
    std::vector<uint32_t> numbers;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception, and numbering then starts at 1.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(CORRUPT_PREFIX)) continue;
        std::string_view digits = std::string_view(name).substr(CORRUPT_PREFIX.size());
        uint32_t n = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The digits must reach the end of the name: "preferences.corrupt.12" gives 12, while
        // "preferences.corrupt.12.bak" is skipped. The largest uint32_t is left out so that adding
        // 1 for the next copy cannot wrap to 0.
        if (error == std::errc() && end == digits.data() + digits.size() && n > 0 &&
            n < std::numeric_limits<uint32_t>::max())
            numbers.push_back(n);
    }
    // Directory order is unspecified, and _SetAside takes the last element as the highest number
    // and the first ones as the oldest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::filesystem::path CorruptCopy(const std::filesystem::path& folder, uint32_t n) {
    return folder / (std::string(CORRUPT_PREFIX) + std::to_string(n));
}

}  // namespace

GamePrefs::PrefsData GamePrefs::data_;

void GamePrefs::Load() {
    auto path = _Path();
    engine::Log::Info("Load gamePrefs path:{0}", path.string());
    std::error_code ec;
    // On a first run there is no file; the maps stay as they are and nothing is logged as an
    // error.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::string text;
    try {
        text = _ReadText(path);
    } catch (const std::system_error& e) {
        // A failed read says nothing about the content, so the file stays in place and the maps
        // are unchanged.
        engine::Log::Error("GamePrefs Load Exception : {0}", e.what());
        return;
    }
    try {
        // The maps are replaced only after the whole text has parsed, so a bad value near the end
        // cannot leave half of a file loaded. A document that is just `null` changes nothing.
        if (auto data = _Parse(text)) data_ = std::move(*data);
    } catch (const nlohmann::json::exception& e) {
        // The start-up goes on with empty maps; the file is kept for a look, not overwritten.
        _SetAside(path, e.what());
        data_ = PrefsData{};
    }
}

// Failures in serialising and in writing both end as a log line and false; the values in memory
// stay either way.
bool GamePrefs::Save() {
    auto path = _Path();
    engine::Log::Info("Save gamePrefs path:{0}", path.string());
    try {
        engine::AtomicFile::Write(path, _Serialize(data_));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("GamePrefs Save Exception : {0}", e.what());
        return false;
    }
}

int32_t GamePrefs::GetInt(std::string_view key, int32_t defaultValue) {
    auto it = data_.IntPrefs.find(key);
    return it == data_.IntPrefs.end() ? defaultValue : it->second;
}

void GamePrefs::SetInt(std::string_view key, int32_t value) {
    data_.IntPrefs.insert_or_assign(std::string(key), value);
}

std::string GamePrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = data_.StrPrefs.find(key);
    // Both branches are views, and the string is copied from the chosen one, so the result stays
    // valid when the key is set again later.
    return std::string(it == data_.StrPrefs.end() ? defaultValue : std::string_view(it->second));
}

void GamePrefs::SetString(std::string_view key, std::string value) {
    data_.StrPrefs.insert_or_assign(std::string(key), std::move(value));
}

std::filesystem::path GamePrefs::_Path() {
    return engine::Application::PersistentDataPath() / FILE_NAME;
}

std::string GamePrefs::_ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked after the read because a stream that did not open also yields empty text. Without
    // the check that text would fail to parse and an intact file would be set aside as corrupt.
    if (!in.is_open() || in.bad()) {
        throw std::system_error(std::make_error_code(std::errc::io_error), "read " + path.string());
    }
    if (text.starts_with(BYTE_ORDER_MARK)) text.erase(0, BYTE_ORDER_MARK.size());
    return text;
}

std::optional<GamePrefs::PrefsData> GamePrefs::_Parse(std::string_view text) {
    auto file = nlohmann::json::parse(text);
    if (file.is_null()) return std::nullopt;
    // Called for its check of the top-level value; the result is not needed.
    json_value::Object(file, FILE_NAME);
    PrefsData data;
    data.IntPrefs =
        ReadMap<decltype(data.IntPrefs)>(file, "IntPrefs", json_value::Integer<int32_t>);
    data.StrPrefs = ReadMap<decltype(data.StrPrefs)>(file, "StrPrefs", json_value::String);
    return data;
}

std::string GamePrefs::_Serialize(const PrefsData& data) {
    // The ordered variant writes members in the order they are added, so IntPrefs comes before
    // StrPrefs.
    nlohmann::ordered_json file;
    file["IntPrefs"] = data.IntPrefs;
    file["StrPrefs"] = data.StrPrefs;
    // Scripts can set strings that are not UTF-8; they are stored with U+FFFD in place of the
    // bad bytes rather than failing the whole save.
    return file.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void GamePrefs::_SetAside(const std::filesystem::path& path, std::string_view reason) {
    auto folder = path.parent_path();
    std::vector<uint32_t> numbers = CorruptCopyNumbers(folder);
    // Counts on from the highest number and does not fill gaps: with copies 2 and 5 the next is 6.
    // A higher number therefore means a newer copy.
    uint32_t next = numbers.empty() ? 1 : numbers.back() + 1;
    auto aside = CorruptCopy(folder, next);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    // Returns before the clean-up, so older copies are deleted only once a new one has been made.
    if (ec) {
        engine::Log::Error("GamePrefs corrupt file {0} ({1}) could not be set aside: {2}",
                           path.string(), reason, ec.message());
        return;
    }
    engine::Log::Error("GamePrefs corrupt file {0} ({1}), kept as {2}; starting empty",
                       path.string(), reason, aside.string());
    // With the new copy, the oldest beyond the newest CORRUPT_KEPT go.
    numbers.push_back(next);
    // Example: copies 3 to 7 exist and 8 was just added, six in all. Index 0 gives 0 + 5 < 6 and
    // deletes copy 3; index 1 gives 6 < 6 and ends, leaving 4 to 8. Adding to i, rather than
    // subtracting from size(), avoids unsigned wrap-around with fewer than five copies.
    for (size_t i = 0; i + CORRUPT_KEPT < numbers.size(); ++i) {
        auto old = CorruptCopy(folder, numbers[i]);
        // remove also returns false when the copy is already gone, but then sets no error, so only
        // a real failure is logged.
        if (!std::filesystem::remove(old, ec) && ec) {
            engine::Log::Warning("GamePrefs could not delete the old corrupt copy {0}: {1}",
                                 old.string(), ec.message());
        }
    }
}

}  // namespace host
