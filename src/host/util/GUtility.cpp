#include "host/util/GUtility.h"

#include "engine/core/Application.h"
#include "engine/core/FileDescriptor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/net/WebRequestAsyncOperation.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "host/boot/Coroutines.h"
#include "host/boot/GameConfig.h"
#include "host/util/AesEcb.h"
#include "host/util/Base64.h"
#include "host/util/Utf16.h"
#include "host/util/ZipArchive.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace host {

Crc32 GUtility::crc32;

namespace {

namespace fs = std::filesystem;

// Hashes and checksums.

std::string Md5Hex(const void* data, size_t size) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(data, size, digest.data(), &length, EVP_md5(), nullptr);
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
        fmt::format_to(std::back_inserter(out), "{:02x}", digest[i]);
    return out;
}

// Takes the reason from errno, so call it right after the failing system call, before another call
// can overwrite it.
std::runtime_error FileError(std::string_view action, const fs::path& path) {
    return std::runtime_error(
        fmt::format("cannot {0} {1}: {2}", action, path.string(), std::strerror(errno)));
}

struct Piece {
    uint32_t crc;
    uint64_t length;
};

// Reads go in large pieces, and a large file is split in segments hashed on their own threads:
// one thread cannot read and hash at the speed the page cache delivers.
constexpr size_t kReadSize = 1 << 20;
constexpr uint64_t kMinSegmentSize = 8 << 20;
constexpr unsigned kMaxSegments = 4;

// CRC-32 of up to `length` bytes from `offset`, or from the current position of a file that
// cannot be read at an offset (a pipe).
Piece ChecksumRange(int fd, bool positioned, uint64_t offset, uint64_t length,
                    const fs::path& path) {
    std::unique_ptr<char[]> buffer(new char[kReadSize]);
    Crc32 crc;
    crc.Begin();
    uint64_t done = 0;
    while (done < length) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(kReadSize, length - done));
        // pread takes its own offset and leaves the file position alone, which lets several
        // threads share one descriptor.
        ssize_t n = positioned ? ::pread(fd, buffer.get(), want, static_cast<off_t>(offset + done))
                               : ::read(fd, buffer.get(), want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError("read", path);
        // End of file: the piece may be shorter than asked, so done is returned as its length.
        // With length UINT64_MAX the loop normally ends here.
        if (n == 0) break;
        crc.Append(buffer.get(), static_cast<size_t>(n));
        done += static_cast<uint64_t>(n);
    }
    return {crc.End(), done};
}

// Gives the pieces in file order; the calling thread hashes the first segment while async tasks
// hash the rest. Size 0 gives one segment of length 0, so pread is not tried on a pipe.
std::vector<Piece> ChecksumSegments(int fd, uint64_t size, const fs::path& path) {
    // hardware_concurrency may give 0; at least 1 keeps clamp's upper bound from falling below its
    // lower one.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // One segment for each full 8 MiB, within the limits: 20 MiB gives 2 segments of 10 MiB.
    auto count = static_cast<unsigned>(
        std::clamp<uint64_t>(size / kMinSegmentSize, 1, std::min(kMaxSegments, threads)));
    uint64_t step = size / count;
    std::vector<std::future<Piece>> others;
    for (unsigned i = 1; i < count; ++i) {
        // The last segment takes the remainder: 16777217 bytes in 2 segments make a step of
        // 8388608 and a last length of 8388609.
        uint64_t length = i + 1 == count ? size - i * step : step;
        // path and fd stay valid even if a segment throws, because a future from std::async waits
        // for its task when destroyed.
        others.push_back(std::async(std::launch::async, ChecksumRange, fd, true, i * step, length,
                                    std::cref(path)));
    }
    std::vector<Piece> pieces{ChecksumRange(fd, true, 0, count == 1 ? size : step, path)};
    for (auto& other : others)
        pieces.push_back(other.get());
    return pieces;
}

// Values of the characters from "0" to "F"; the seven between "9" and "A" count as 0.
constexpr std::array<uint8_t, 'F' - '0' + 1> kHexValues{0, 1, 2, 3, 4, 5,  6,  7,  8,  9,  0, 0,
                                                        0, 0, 0, 0, 0, 10, 11, 12, 13, 14, 15};

uint8_t HexValue(std::string_view hex, size_t index) {
    char c = hex[index];
    // Folding comes before the range check: 'f' becomes 'F', index 70 - 48 = 22, value 15, while
    // 'g' becomes 'G' and is refused.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < '0' || c > 'F') {
        throw std::invalid_argument(
            fmt::format("HexStringToByteArray: character 0x{0:02X} at index {1} is not a hex digit",
                        static_cast<unsigned char>(hex[index]), index));
    }
    return kHexValues[static_cast<size_t>(c - '0')];
}

// Packaged folder.

// The file below the packaged folder that `filePath` names, or none when it lies outside:
// script-given paths must not reach other files through this read.
std::optional<fs::path> InsidePackaged(const fs::path& filePath) {
    fs::path root = fs::absolute(engine::Application::PackagedPath()).lexically_normal();
    fs::path full = (filePath.is_absolute() ? filePath : root / filePath).lexically_normal();
    fs::path relative = full.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
        engine::Log::Warning("GUtility: {0} is not in the packaged folder; not read",
                             filePath.string());
        return std::nullopt;
    }
    return full;
}

std::optional<std::string> ReadPackaged(const fs::path& filePath) {
    std::optional<fs::path> file = InsidePackaged(filePath);
    std::error_code error;
    if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return content;
}

// Text.

int UnitWidth(char16_t unit) {
    return unit < 0x80 ? 1 : 2;
}

// Time. Time stamps are Unix seconds. "Now" is read from the clock itself, not from its local
// reading, which repeats an hour when the clock goes back: the server clock runs evenly.
constexpr int64_t kStampLimit = 400'000'000'000;  // seconds, past the years 1 to 9999

int64_t UnixSecondsNow() {
    return std::chrono::floor<std::chrono::seconds>(DateTime::CurrentTime())
        .time_since_epoch()
        .count();
}

}  // namespace

std::string GUtility::Md5Sum(std::string_view input) {
    return Md5Hex(input.data(), input.size());
}

std::string GUtility::Md5Sum(std::span<const std::byte> bytes) {
    return Md5Hex(bytes.data(), bytes.size());
}

// FNV-1a over UTF-16 units instead of bytes. Unsigned multiplication wraps modulo 2^32, and
// clearing the top bit keeps the result from being negative.
int32_t GUtility::HashString(std::string_view str) {
    uint32_t hash = 0x811C9DC5u;
    for (char16_t unit : Utf16::FromUtf8(str)) {
        hash ^= unit;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash & 0x7FFFFFFFu);
}

// Different texts can share a checksum here: "a" followed by U+00E9 is hashed as "a?". The byte
// overload replaces nothing.
uint32_t GUtility::CrcHash(std::string_view input) {
    // One "?" per character outside ASCII: the low half of a surrogate pair adds none.
    std::string ascii;
    for (char16_t unit : Utf16::FromUtf8(input)) {
        if (unit < 0x80)
            ascii.push_back(static_cast<char>(unit));
        else if (!Utf16::IsLowSurrogate(unit))
            ascii.push_back('?');
    }
    return crc32.Compute(ascii.data(), ascii.size());
}

uint32_t GUtility::CrcHash(std::span<const std::byte> bytes) {
    return crc32.Compute(bytes);
}

uint32_t GUtility::ComputeFileChecksum(const fs::path& path) {
    engine::FileDescriptor fd = engine::FileDescriptor::Open(path, O_RDONLY);
    if (!fd.IsOpen()) throw FileError("open", path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw FileError("read", path);
    bool regular = S_ISREG(info.st_mode);
    std::vector<Piece> pieces =
        ChecksumSegments(fd.get(), regular ? static_cast<uint64_t>(info.st_size) : 0, path);
    // Whatever lies past the size seen at the start: a file that grew, or one that is no plain
    // file and reports no size.
    uint64_t done = 0;
    for (const Piece& piece : pieces)
        done += piece.length;
    pieces.push_back(ChecksumRange(fd.get(), regular, done, UINT64_MAX, path));
    uint32_t crc = pieces.front().crc;
    for (size_t i = 1; i < pieces.size(); ++i) {
        crc = Crc32::Combine(crc, pieces[i].crc, pieces[i].length);
    }
    return crc;
}

std::optional<std::string> GUtility::LoadTextFromStreamingAssets(const fs::path& filePath) {
    return ReadPackaged(filePath);
}

std::optional<std::vector<std::byte>> GUtility::LoadBytesFromStreamingAssets(
    const fs::path& filePath) {
    std::optional<std::string> content = ReadPackaged(filePath);
    if (!content) return std::nullopt;
    const auto* begin = reinterpret_cast<const std::byte*>(content->data());
    return std::vector<std::byte>(begin, begin + content->size());
}

std::string GUtility::ByteArrayToHexString(std::span<const std::byte> bytes, int offset, int size) {
    // size is the end index, not a count. An empty or reversed range returns before the bounds
    // check, so it gives empty text even outside bytes.
    if (offset >= size) return {};
    if (offset < 0 || static_cast<size_t>(size) > bytes.size()) {
        throw std::out_of_range(fmt::format("ByteArrayToHexString: [{0}, {1}) outside {2} bytes",
                                            offset, size, bytes.size()));
    }
    std::string out;
    // Two digits and a space for each byte, the last included: bytes 0A and FF give "0A FF ", 6
    // characters. HexStringToByteArray refuses the spaces.
    out.reserve(static_cast<size_t>(size - offset) * 3);
    for (int i = offset; i < size; ++i) {
        fmt::format_to(std::back_inserter(out), "{:02X} ", static_cast<uint8_t>(bytes[i]));
    }
    return out;
}

std::vector<std::byte> GUtility::HexStringToByteArray(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        throw std::invalid_argument(
            fmt::format("HexStringToByteArray: odd length {0}", hex.size()));
    }
    std::vector<std::byte> bytes(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::byte>(HexValue(hex, 2 * i) << 4 | HexValue(hex, 2 * i + 1));
    }
    return bytes;
}

size_t GUtility::CompressBytes(std::string_view entryName, std::span<const std::byte> bytes,
                               std::vector<std::byte>& outBytes) {
    outBytes = ZipArchive::CreateWithEntry(entryName, bytes);
    return outBytes.size();
}

void GUtility::UnZipFile(std::span<const std::byte> bytes, const fs::path& outPath) {
    ZipArchive::Open(bytes).ExtractTo(outPath);
}

void GUtility::UnZipFile(const fs::path& zipFile, const fs::path& outPath) {
    ZipArchive::Open(zipFile).ExtractTo(outPath);
}

DateTime GUtility::TimeStampToDateTime(int64_t timeStamp) {
    // Checked here, before the milliseconds could overflow.
    if (timeStamp > kStampLimit || timeStamp < -kStampLimit)
        throw std::out_of_range("DateTime: date out of range");
    return DateTime::FromUnixTimeLocal(timeStamp * 1000);
}

int64_t GUtility::DateTimeToTimeStamp(const DateTime& dateTime) {
    return dateTime.ToUnixTimeLocal() / 1000;
}

// Keeps the low 32 bits of the millisecond count, so it wraps after 2^32 ms, about 49.7 days.
// Unsigned subtraction still measures across the wrap: 5 - 4294967290 gives 11.
uint32_t GUtility::iclock() {
    auto now = std::chrono::round<std::chrono::milliseconds>(DateTime::CurrentTime());
    return static_cast<uint32_t>(now.time_since_epoch().count());
}

int GUtility::GetNaturalDaysCount(const DateTime& dtStart, const DateTime& dtEnd) {
    return static_cast<int>(dtEnd.DayNumber() - dtStart.DayNumber());
}

// Whole elapsed hours, cut toward zero: 90 minutes give 1. GetNaturalDaysCount subtracts day
// numbers instead.
int GUtility::GetHoursCount(const DateTime& dtStart, const DateTime& dtEnd) {
    return static_cast<int>((dtEnd.TotalMilliseconds() - dtStart.TotalMilliseconds()) / 3'600'000);
}

int64_t GUtility::ServerTime() {
    // Scripts may set the offset to anything: a sum past the range stays at its end, which no
    // date reaches.
    int64_t time = 0;
    if (__builtin_add_overflow(UnixSecondsNow(), serverTimeOffset, &time)) {
        return serverTimeOffset > 0 ? std::numeric_limits<int64_t>::max()
                                    : std::numeric_limits<int64_t>::min();
    }
    return time;
}

DateTime GUtility::ServerDateTime() {
    return TimeStampToDateTime(ServerTime());
}

void GUtility::SyncTimeFromServer(int64_t serverTime) {
    if (serverTime > kStampLimit || serverTime < -kStampLimit)
        throw std::out_of_range("SyncTimeFromServer: time stamp out of range");
    serverTimeOffset = serverTime - UnixSecondsNow();
}

int GUtility::GetStringLength(std::string_view str) {
    int width = 0;
    for (char16_t unit : Utf16::FromUtf8(str))
        width += UnitWidth(unit);
    return width;
}

std::string GUtility::GetStringCut(std::string_view str, int length) {
    int64_t limit = std::max(length, 2);
    std::u16string units = Utf16::FromUtf8(str);
    size_t end = 0;
    // end stops at the first unit that does not fit: "ab" and U+00E9 with limit 3 reach widths 1,
    // 2 and 4, which keeps "ab". A lone surrogate pair with limit 2 ends as empty text.
    for (int64_t width = 0; end < units.size(); ++end) {
        width += UnitWidth(units[end]);
        if (width > limit) break;
    }
    // A cut between the halves of a pair would keep half a character, which UTF-8 cannot carry:
    // the whole character goes.
    if (end > 0 && end < units.size() && Utf16::IsHighSurrogate(units[end - 1])) --end;
    return Utf16::ToUtf8(std::u16string_view(units).substr(0, end));
}

std::string GUtility::EncodeNonAsciiCharacters(std::string_view value) {
    std::string out;
    for (char16_t unit : Utf16::FromUtf8(value)) {
        if (unit < 0x80)
            out.push_back(static_cast<char>(unit));
        else
            fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(unit));
    }
    return out;
}

bool GUtility::isEmojiCharacter(int32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

bool GUtility::StringHasEmoji(std::string_view value) {
    std::u16string units = Utf16::FromUtf8(value);
    return std::any_of(units.begin(), units.end(),
                       [](char16_t u) { return Utf16::IsSurrogate(u); });
}

std::string GUtility::FilterEmojiString(std::string_view value) {
    std::u16string kept;
    for (char16_t unit : Utf16::FromUtf8(value)) {
        if (Utf16::IsSurrogate(unit)) continue;
        kept.push_back(unit);
        // "50%" comes back as "50%%", so filtering the result again would double the signs once
        // more.
        if (unit == u'%') kept.push_back(u'%');
    }
    return Utf16::ToUtf8(kept);
}

// Gives the URL-safe Base64 of j without padding, then 16 hex digits from the middle of an MD5.
// The hash covers the text after the replacements plus s, so the replacements must come first.
std::string GUtility::EncodeXY(std::string_view j, std::string_view s) {
    std::string a = Base64::Encode(j);
    std::replace(a.begin(), a.end(), '+', '-');
    std::replace(a.begin(), a.end(), '/', '_');
    std::erase(a, '=');
    return a + Md5Sum(a + std::string(s)).substr(8, 16);
}

std::string GUtility::NoCacheUrl(std::string_view url) {
    // Expects a url without a query, since "?" is added every time. The value counts seconds, so
    // calls close together can give the same URL.
    return fmt::format("{0}?r={1}", url, ServerTime());
}

void GUtility::HttpRequestRawJson(std::string url, std::string jsonStr, RequestDone done) {
    if (!engine::WebRequest::IsHttpUrl(url))
        throw std::invalid_argument(fmt::format("not an http or https URL: \"{0}\"", url));
    Coroutines::Run(RawHttpRequest(std::move(url), std::move(jsonStr), std::move(done)));
}

bool GUtility::RayCastUI(float x, float y) {
    engine::GameObject* canvas = engine::GameObject::Find("UI/Canvas");
    engine::GameObject* events = engine::GameObject::Find("UI/EventSystem");
    auto* raycaster = canvas ? canvas->GetComponent<engine::GraphicRaycaster>() : nullptr;
    auto* system = events ? events->GetComponent<engine::EventSystem>() : nullptr;
    if (!raycaster || !system) {
        engine::Log::Warning(fmt::format("GUtility.RayCastUI: no {0}",
                                         !raycaster ? "graphic raycaster on \"UI/Canvas\""
                                                    : "event system on \"UI/EventSystem\""));
        return false;
    }
    engine::PointerEventData data(system);
    data.position = {x, y};
    std::vector<engine::RaycastResult> hits;
    raycaster->Raycast(data, hits);
    if (hits.empty()) return false;
    engine::GameObject* first = hits.front().gameObject.Get();
    return first && first->name().find("Template") == std::string::npos;
}

namespace {

engine::Task ShootAtEndOfFrame(GUtility::ScreenShootDone done) {
    co_await engine::WaitForEndOfFrame{};
    done(engine::ScreenCapture::Capture());
}

}  // namespace

void GUtility::ScreenShoot(ScreenShootDone cb) {
    if (cb) Coroutines::Run(ShootAtEndOfFrame(std::move(cb)));
}

// Parameters are taken by value because the coroutine frame must own them across co_await, when
// the caller's strings may be gone. An empty done is skipped.
engine::Task GUtility::RawHttpRequest(std::string url, std::string data, RequestDone done) {
    std::shared_ptr<engine::WebRequest> request =
        engine::WebRequest::Post(std::move(url), std::move(data), "application/json");
    engine::AsyncOperationPtr sent = engine::WebRequestAsyncOperation::Send(request);
    co_await sent;
    if (done) done(request);
}

std::string GUtility::GetPlatformName() {
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::WindowsPlayer:
        case engine::RuntimePlatform::WindowsEditor:
            return "windows";
        case engine::RuntimePlatform::IPhonePlayer:
            return "ios";
        case engine::RuntimePlatform::Android:
            return "android";
        default:
            return "unkown";
    }
}

void GUtility::CreateDirectory(const fs::path& path) {
    fs::create_directories(path);
}

std::string GUtility::GetPersistentDataPath() {
    return engine::Application::PersistentDataPath().string() + "/";
}

std::vector<std::string> GUtility::GetFileNamesUnderPath() {
    const fs::path& folder = engine::Application::PersistentDataPath();
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms make a missing folder end the loop instead of throwing. A successful
    // increment clears ec, so an entry whose type cannot be read is just left out.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() != ".meta")
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    engine::Log::Info("GetFileNamesUnderPath: {0} file(s) in {1}", names.size(), folder.string());
    return names;
}

bool GUtility::IsLowMemoryDevice() {
    return engine::SystemInfo::systemMemorySize() < 1100;
}

std::string GUtility::GameVersion() {
    return GameConfig::version.GetVersion();
}

int32_t GUtility::GameVersionCode() {
    return GameConfig::version.GetVersionCode();
}

std::string GUtility::EncryptText(std::string_view data, std::string_view cryptKey) {
    return Base64::Encode(AesEcb::Encrypt(data, cryptKey));
}

std::string GUtility::DecryptText(std::string_view data, std::string_view cryptKey) {
    std::string plain = AesEcb::Decrypt(Base64::Decode(data), cryptKey);
    // The result is text: bytes that are not UTF-8 become U+FFFD.
    return Utf16::ToUtf8(Utf16::FromUtf8(plain));
}

std::optional<std::string> GUtility::DecryptTextSafely(std::string_view data,
                                                       std::string_view cryptKey) {
    // Errors from the key, the Base64 and the decryption all end as nullopt with a warning; empty
    // text remains a valid result of its own.
    try {
        return DecryptText(data, cryptKey);
    } catch (const std::exception& e) {
        engine::Log::Warning("DecryptTextSafely: {0}", e.what());
        return std::nullopt;
    }
}

std::string GUtility::Device32BitCryptKey() {
    // The key is derived once and then kept, even if no source was set, so
    // SetDeviceIdentifierSource has to come before the first read. A later source counts only
    // after the key is set to empty.
    if (deviceCryptKey_.empty()) {
        std::string id = deviceIdentifier_ ? deviceIdentifier_() : std::string();
        std::string key(32, '\0');
        for (size_t i = 0; i < key.size(); ++i) {
            // Positions past the end of the identifier hold their own index: "ab" gives 'a', 'b',
            // then bytes 2 to 31. Bytes above 127 become '?', so the key stays 32 bytes of valid
            // UTF-8.
            auto byte = static_cast<unsigned char>(i < id.size() ? id[i] : i);
            key[i] = byte > 127 ? '?' : static_cast<char>(byte);
        }
        deviceCryptKey_ = key;
    }
    return deviceCryptKey_;
}

void GUtility::SetDevice32BitCryptKey(std::string_view key) {
    deviceCryptKey_ = key;
}

void GUtility::SetDeviceIdentifierSource(std::function<std::string()> source) {
    deviceIdentifier_ = std::move(source);
}

}  // namespace host
