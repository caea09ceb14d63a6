#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Texture2D.h"
#include "engine/net/WebRequest.h"
#include "engine/task/Task.h"
#include "host/util/Crc32.h"
#include "host/util/DateTime.h"

namespace host {

// Static utilities for the scripts and the host. Text comes and goes as UTF-8; the text members
// measure and cut in UTF-16 code units. Failures throw; the script layer turns them into errors.
class GUtility {
  public:
    // Hashes and checksums.
    static std::string Md5Sum(std::string_view input);
    static std::string Md5Sum(std::span<const std::byte> bytes);
    static int32_t HashString(std::string_view str);
    static uint32_t CrcHash(std::string_view input);
    static uint32_t CrcHash(std::span<const std::byte> bytes);
    // Throws std::runtime_error when the file cannot be read.
    static uint32_t ComputeFileChecksum(const std::filesystem::path& path);
    // Bytes [offset, size) as "XX " each; throws std::out_of_range outside `bytes`.
    static std::string ByteArrayToHexString(std::span<const std::byte> bytes, int offset, int size);
    // Throws std::invalid_argument for an odd length or a character outside the digit table.
    static std::vector<std::byte> HexStringToByteArray(std::string_view hex);

    // Compression. Both throw std::runtime_error on a libzip or file error.
    static size_t CompressBytes(std::string_view entryName, std::span<const std::byte> bytes,
                                std::vector<std::byte>& outBytes);
    static void UnZipFile(std::span<const std::byte> bytes, const std::filesystem::path& outPath);
    static void UnZipFile(const std::filesystem::path& zipFile,
                          const std::filesystem::path& outPath);

    // Time. Time stamps are Unix seconds; a date-time is their reading on the local wall clock,
    // by the zone's offset at that instant (see DateTime::ToUnixTimeLocal for readings the clock
    // skips or shows twice). TimeStampToDateTime throws std::out_of_range past the calendar.
    static DateTime TimeStampToDateTime(int64_t timeStamp);
    static int64_t DateTimeToTimeStamp(const DateTime& dateTime);
    static uint32_t iclock();
    static int GetNaturalDaysCount(const DateTime& dtStart, const DateTime& dtEnd);
    static int GetHoursCount(const DateTime& dtStart, const DateTime& dtEnd);
    static int64_t ServerTime();
    static DateTime ServerDateTime();
    // Throws std::out_of_range for a time stamp past the years 1 to 9999, keeping the offset.
    static void SyncTimeFromServer(int64_t serverTime);
    static inline int64_t serverTimeOffset = 0;  // server time minus device time, seconds

    // Text.
    static int GetStringLength(std::string_view str);
    static std::string GetStringCut(std::string_view str, int length);
    static std::string EncodeNonAsciiCharacters(std::string_view value);
    static bool isEmojiCharacter(int32_t codePoint);
    static bool StringHasEmoji(std::string_view value);
    static std::string FilterEmojiString(std::string_view value);
    static std::string EncodeXY(std::string_view j, std::string_view s);

    // HTTP. `done` gets the request once it has ended, successfully or not, with its status,
    // error and answer text.
    using RequestDone = std::function<void(std::shared_ptr<engine::WebRequest>)>;
    static std::string NoCacheUrl(std::string_view url);
    // Starts RawHttpRequest on the task host; throws std::invalid_argument (and starts nothing)
    // when `url` is not an http or https URL.
    static void HttpRequestRawJson(std::string url, std::string jsonStr, RequestDone done);
    // Stepwise: POSTs `data` as the raw body with "Content-Type: application/json".
    static engine::Task RawHttpRequest(std::string url, std::string data, RequestDone done);

    // Interface hit test at a screen point (pixels from the bottom-left), with the raycaster of
    // "UI/Canvas" and the event system of "UI/EventSystem": false when nothing is hit, otherwise
    // true unless the name of the topmost object hit contains "Template". Either one missing:
    // false and a warning.
    static bool RayCastUI(float x, float y);

    // Screen. At the end of the frame, on the task host: `cb` gets the screen as a new RGB24
    // texture of the screen's size without mipmaps, which the receiver owns. Nothing is captured
    // for an empty `cb`.
    using ScreenShootDone = std::function<void(std::shared_ptr<engine::Texture2D>)>;
    static void ScreenShoot(ScreenShootDone cb);

    // Files, platform and version.
    // "windows", "ios", "android", or "unkown" for every other platform.
    static std::string GetPlatformName();
    // Throws std::filesystem::filesystem_error when the folder cannot be made.
    static void CreateDirectory(const std::filesystem::path& path);
    static std::string GetPersistentDataPath();  // ends with "/"
    // Names of the plain files directly in the persistent data folder, ".meta" files left out,
    // sorted; empty when the folder does not exist.
    static std::vector<std::string> GetFileNamesUnderPath();
    static bool IsLowMemoryDevice();  // below 1100 MB of system memory
    static std::string GameVersion();
    static int32_t GameVersionCode();

    // Encryption: AES-ECB with PKCS7 padding, Base64 text. A key that is not 16, 24 or 32 UTF-8
    // bytes, or Base64 that does not parse, throws std::invalid_argument; a wrong key or damaged
    // data throws std::runtime_error.
    static std::string EncryptText(std::string_view data, std::string_view cryptKey);
    static std::string DecryptText(std::string_view data, std::string_view cryptKey);
    static std::optional<std::string> DecryptTextSafely(std::string_view data,
                                                        std::string_view cryptKey);
    static std::string Device32BitCryptKey();
    // The empty string makes the next read derive the key again.
    static void SetDevice32BitCryptKey(std::string_view key);
    // Where the device identifier comes from: PhoneUtility::DeviceUDID once the boot has run
    // InstallUtilityHooks. Without one (or with an empty function) the identifier is empty.
    static void SetDeviceIdentifierSource(std::function<std::string()> source);

    // Reads of the packaged read-only folder: blocking, none on a read error. A relative path
    // is taken from the packaged folder; a path outside it reads nothing.
    static std::optional<std::string> LoadTextFromStreamingAssets(
        const std::filesystem::path& filePath);
    static std::optional<std::vector<std::byte>> LoadBytesFromStreamingAssets(
        const std::filesystem::path& filePath);

  private:
    static Crc32 crc32;
    static inline std::string deviceCryptKey_;
    static inline std::function<std::string()> deviceIdentifier_;
};

}  // namespace host
