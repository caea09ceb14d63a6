#include "tools/fatpack/PackArchive.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "tools/fatpack/Manifest.h"
#include "tools/fatpack/SourceFile.h"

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

// A member's bytes, read from its source file when the archive is closed. The first failure of
// any member is kept in `failure`, naming the member and its source.
struct MemberSource {
    MemberSource(const std::string& name, const std::filesystem::path& source, std::string& first)
        : member(name), file(source), failure(first) {
        zip_error_init(&error);
    }
    MemberSource(const MemberSource&) = delete;
    MemberSource& operator=(const MemberSource&) = delete;
    ~MemberSource() { zip_error_fini(&error); }

    const std::string& member;
    SourceFile file;
    std::string& failure;
    zip_error_t error;

    zip_int64_t Failed() {
        if (failure.empty()) failure = fmt::format("member \"{}\": {}", member, file.Failure());
        zip_error_set(&error, ZIP_ER_READ, 0);
        return -1;
    }
};

zip_int64_t ReadMember(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<MemberSource*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            return source->file.Open() ? 0 : source->Failed();
        case ZIP_SOURCE_READ: {
            std::optional<size_t> got = source->file.Read(data, length);
            return got ? static_cast<zip_int64_t>(*got) : source->Failed();
        }
        case ZIP_SOURCE_CLOSE:
            source->file.Close();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
            if (stat == nullptr) return -1;
            std::optional<uint64_t> size = source->file.Size();
            if (!size) return source->Failed();
            zip_stat_init(stat);
            stat->size = *size;
            stat->mtime = 0;
            stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source->error, data, length);
        case ZIP_SOURCE_FREE:
            delete source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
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
    // A source that failed is what to name, not the archive whose writing it stopped.
    std::string failure;
    auto fail = [&](const std::string& what) {
        std::string text = failure.empty()
                               ? fmt::format("{}: {}: {}", archive.string(), what, ZipError(zip))
                               : failure;
        zip_discard(zip);
        throw Error(text);
    };
    for (const auto& [member, source] : members_) {
        auto state = std::make_unique<MemberSource>(member, source, failure);
        zip_source_t* data = zip_source_function(zip, ReadMember, state.get());
        if (data == nullptr) fail("cannot add " + member);
        state.release();  // the source frees it
        std::string name = std::string(memberPrefix) + member;
        zip_int64_t index = zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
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
