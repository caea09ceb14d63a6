/*
 * Collects members by name and writes them as one zip file through libzip. Add only records paths;
 * Write then registers each source with fixed attributes, and the data is read and compressed when
 * the archive is closed. The source files must therefore still exist at that point.
 */
#include "tools/fatpack/PackArchive.h"

#include <zip.h>

#include <fstream>

#include <fmt/format.h>

#include "tools/fatpack/Manifest.h"

namespace fatpack {

namespace {

// 1980-01-01 00:00:00, the earliest time a zip entry can carry.
constexpr zip_uint16_t kDosTime = 0;
// The DOS date packs years since 1980 from bit 9, the month from bit 5 and the day below, giving
// 33 here.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
// A regular file with permissions rw-r--r--; zip keeps Unix modes in the upper 16 bits of the
// attributes, hence the later shift.
constexpr zip_uint32_t kFileMode = 0100644;
constexpr zip_uint32_t kDeflateLevel = 6;

std::string ZipError(zip_t* archive) {
    return zip_error_strerror(zip_get_error(archive));
}

}  // namespace

// The zip library writes no file for an archive without members; a pack may still have none.
void PackArchive::WriteEmpty(const std::filesystem::path& archive) {
    // The signature is followed by 18 zero bytes: no entries, no directory and no comment.
    static constexpr char kEndOfCentralDirectory[22] = {'P', 'K', 5, 6};
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    out.write(kEndOfCentralDirectory, sizeof kEndOfCentralDirectory);
    if (!out.flush()) throw Error(fmt::format("{}: cannot write", archive.string()));
}

void PackArchive::Add(const std::string& member, std::filesystem::path source) {
    // A repeated member keeps its first source.
    members_.emplace(member, std::move(source));
}

void PackArchive::Write(const std::filesystem::path& archive) const {
    if (members_.empty()) return WriteEmpty(archive);
    int code = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error(fmt::format("{}: cannot create archive: {}", archive.string(), text));
    }
    auto fail = [&](const std::string& what) {
        // The text is built before zip_discard, which frees the handle it is read from.
        std::string text = fmt::format("{}: {}: {}", archive.string(), what, ZipError(zip));
        zip_discard(zip);
        throw Error(text);
    };
    for (const auto& [member, source] : members_) {
        zip_source_t* data = zip_source_file(zip, source.c_str(), 0, -1);
        if (data == nullptr) fail("cannot read " + source.string());
        std::string name = std::string(memberPrefix) + member;
        zip_int64_t index = zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // libzip takes over the source only when the add succeeds.
            zip_source_free(data);
            fail("cannot add " + name);
        }
        auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(zip, at, deflate_ ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     deflate_ ? kDeflateLevel : 0) != 0 ||
            zip_file_set_dostime(zip, at, kDosTime, kDosDate, 0) != 0 ||
            zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX, kFileMode << 16) != 0) {
            fail("cannot set the attributes of " + name);
        }
    }
    if (zip_close(zip) != 0) fail("cannot write");
}

}  // namespace fatpack
