/*
 * Checks that host::GUtility packs bytes into a zip archive and unpacks archives without writing
 * outside the target folder. CompressBytes is tested by unpacking its output again; UnZipFile also
 * gets archives that MakeZip builds with libzip, some of them damaged by hand afterwards. Many
 * tests compare Tree(), the sorted listing of the test folder, with an exact list, so a stray or
 * missing file fails them. Skipped entries are counted in the captured log, and refused archives
 * show as a std::runtime_error.
 */
#include "host/util/GUtility.h"

#include "engine/core/Log.h"
#include "fixtures/ZipHeaders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using host::GUtility;

enum class Kind { File, Folder, Link };

struct Entry {
    std::string name;
    std::string content;  // a link's target for Kind::Link
    Kind kind = Kind::File;
};

std::vector<std::byte> ToBytes(std::string_view text) {
    auto bytes = std::as_bytes(std::span(text));
    return {bytes.begin(), bytes.end()};
}

// A missing file reads as an empty string, so a test that expects empty content has to check for
// the file itself.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A fresh folder per test; the target of every extraction is "out/" inside it.
class ZipTest : public ::testing::Test {
  protected:
    // Only the path is set here. The folder is left for UnZipFile to create, which lets tests tell
    // whether it got that far.
    void SetUp() override { out_ = root_ / "out"; }

    // Builds an archive with libzip itself, so hostile names and attributes can be made.
    std::vector<std::byte> MakeZip(const std::vector<Entry>& entries,
                                   zip_int32_t method = ZIP_CM_DEFAULT) {
        fs::path file = root_ / "made.zip";
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        for (const Entry& e : entries)
            AddEntry(archive, e, method);
        // libzip writes the archive here, not while entries are added. The message is built only
        // on failure, when the handle is still valid; a successful close frees it.
        EXPECT_EQ(zip_close(archive), 0) << zip_strerror(archive);
        std::string bytes = ReadFile(file);
        fs::remove(file);
        return ToBytes(bytes);
    }

    // ASSERT macros return without a value and so need a void function. A failed one ends this
    // call only, and MakeZip goes on with the next entry.
    static void AddEntry(zip_t* archive, const Entry& e, zip_int32_t method) {
        if (e.kind == Kind::Folder) {
            ASSERT_GE(zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0) << e.name;
            return;
        }
        // The last argument 0 leaves the buffer with the caller. libzip reads it in zip_close, so
        // the entries have to outlive that call.
        zip_source_t* data = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
        zip_int64_t index = zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << e.name << ": " << zip_strerror(archive);
        auto i = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, i, method, 0);
        if (e.kind == Kind::Link) {
            // The Unix file mode sits in the upper 16 bits of the external attributes: S_IFLNK |
            // 0777 is 0xA1FF, stored as 0xA1FF0000.
            zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX,
                                             (S_IFLNK | 0777u) << 16);
        }
    }

    // Every path below the test folder, relative to it, except the archive's own files.
    std::vector<std::string> Tree() const {
        std::vector<std::string> paths;
        for (const auto& item : fs::recursive_directory_iterator(root_.Path())) {
            // The walk does not descend into linked folders, yet is_directory() follows links. A
            // link to a folder would therefore be listed with a slash but without its contents.
            paths.push_back(fs::relative(item.path(), root_.Path()).string() +
                            (item.is_directory() ? "/" : ""));
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    support::TempFolder root_;
    fs::path out_;
};

TEST_F(ZipTest, CompressBytesRoundTrips) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "line " + std::to_string(i) + "\n";
    std::vector<std::byte> archive;
    size_t length = GUtility::CompressBytes("data/report.txt", ToBytes(text), archive);
    EXPECT_EQ(length, archive.size());
    // The 5000 lines come to 48890 bytes, so the archive must stay below 24445.
    EXPECT_LT(archive.size(), text.size() / 2);  // the default method compresses
    GUtility::UnZipFile(archive, out_);
    EXPECT_EQ(ReadFile(out_ / "data/report.txt"), text);

    fs::path file = root_ / "a.zip";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()),
               static_cast<std::streamsize>(archive.size()));
    GUtility::UnZipFile(file, root_ / "again");
    EXPECT_EQ(ReadFile(root_ / "again/data/report.txt"), text);
}

TEST_F(ZipTest, CompressBytesIsByteExactAndDatedAtTheDosEpoch) {
    std::vector<std::byte> first, second, empty;
    GUtility::CompressBytes("e.bin", ToBytes("same input"), first);
    // The date is fixed, not taken from the clock, and a zone with daylight saving in January
    // does not shift it.
    const char* tz = std::getenv("TZ");
    // Copied because the setenv call below may invalidate the pointer from getenv.
    std::string savedTz = tz ? tz : "";
    ::setenv("TZ", "AEST-10AEDT,M10.1.0,M4.1.0/3", 1);
    ::tzset();
    GUtility::CompressBytes("e.bin", ToBytes("same input"), second);
    tz ? ::setenv("TZ", savedTz.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(first, second);
    // Local header: signature, version, flags, method, then the DOS time and date (1980-01-01).
    ASSERT_GT(first.size(), 14u);
    EXPECT_EQ(std::vector<std::byte>(first.begin(), first.begin() + 4), ToBytes("PK\x03\x04"));
    // The date packs years since 1980, month and day as 0 << 9 | 1 << 5 | 1 = 0x0021, stored low
    // byte first; the time is 0, midnight.
    EXPECT_EQ(std::vector<std::byte>(first.begin() + 10, first.begin() + 14),
              (std::vector<std::byte>{std::byte{0}, std::byte{0}, std::byte{0x21}, std::byte{0}}));

    GUtility::CompressBytes("empty.bin", {}, empty);
    GUtility::UnZipFile(empty, out_);
    EXPECT_TRUE(fs::is_regular_file(out_ / "empty.bin"));
    EXPECT_EQ(fs::file_size(out_ / "empty.bin"), 0u);
}

TEST_F(ZipTest, HostileEntriesNeverWriteOutsideTheTarget) {
    // The link case points here. The folder must exist, or a write through the link would fail by
    // itself and prove nothing.
    fs::create_directories(root_ / "outside");
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::string> tree;  // what the test folder holds afterwards
        size_t warnings;
    };
    // Absolute but inside the test folder, so a wrong write would show up in Tree().
    const std::string absolute = (root_ / "abs.txt").string();
    const std::vector<std::string> untouched{"out/", "out/ok.txt", "outside/"};
    // A name with a ".." step is skipped even if it would end inside the target, while dots within
    // a longer name are accepted. In the link case only the link is skipped: "link" then becomes a
    // plain folder for evil.txt, and "outside/" stays empty. Each case ends with ok.txt to show
    // that extraction goes on.
    const Case kCases[] = {
        {"absolute name", {{absolute, "x"}, {"ok.txt", "ok"}}, untouched, 1},
        {"parent step", {{"../x.txt", "x"}, {"ok.txt", "ok"}}, untouched, 1},
        {"deep parent step", {{"a/../../x.txt", "x"}, {"ok.txt", "ok"}}, untouched, 1},
        {"parent step that stays inside", {{"a/../ok2.txt", "x"}, {"ok.txt", "ok"}}, untouched, 1},
        {"link then a file through it",
         {{"link", "../outside", Kind::Link}, {"link/evil.txt", "x"}, {"ok.txt", "ok"}},
         {"out/", "out/link/", "out/link/evil.txt", "out/ok.txt", "outside/"},
         1},
        {"dots inside names",
         {{"a..b/..c", "x"}, {"ok.txt", "ok"}},
         {"out/", "out/a..b/", "out/a..b/..c", "out/ok.txt", "outside/"},
         0},
        {"folder entries",
         {{"d/", "", Kind::Folder},
          {"d/e/", "", Kind::Folder},
          {"d/e/f.txt", "f"},
          {"ok.txt", "ok"}},
         {"out/", "out/d/", "out/d/e/", "out/d/e/f.txt", "out/ok.txt", "outside/"},
         0},
    };
    for (const Case& c : kCases) {
        std::vector<std::byte> archive = MakeZip(c.entries);
        engine::LogCapture log;
        GUtility::UnZipFile(archive, out_);
        EXPECT_EQ(Tree(), c.tree) << c.name;
        EXPECT_EQ(ReadFile(out_ / "ok.txt"), "ok") << c.name;
        EXPECT_EQ(log.Count("UnZipFile skips entry"), c.warnings) << c.name;
        if (c.warnings) {
            // A case that expects warnings must list its skipped entry first.
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.entries[0].name)) << c.name;
        }
        fs::remove_all(out_);
    }
}

TEST_F(ZipTest, NotAZipRaisesAndWritesNothing) {
    for (std::string bad : {std::string("this is not a zip archive, not at all"), std::string()}) {
        try {
            GUtility::UnZipFile(ToBytes(bad), out_);
            ADD_FAILURE() << "no error for '" << bad << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Not a zip archive"), std::string::npos)
                << e.what();
        }
        fs::path file = root_ / "bad.zip";
        std::ofstream(file) << bad;
        EXPECT_THROW(GUtility::UnZipFile(file, out_), std::runtime_error);
        fs::remove(file);
        // An unreadable archive has to be noticed before the target folder is created.
        EXPECT_FALSE(fs::exists(out_));
    }
    EXPECT_THROW(GUtility::UnZipFile(root_ / "missing.zip", out_), std::runtime_error);
    EXPECT_FALSE(fs::exists(out_));
}

TEST_F(ZipTest, EmptyArchiveCreatesOnlyTheTarget) {
    // An end-of-central-directory record alone.
    std::string eocd("PK\x05\x06", 4);
    // The signature plus 18 zero bytes gives the 22-byte minimum record: no entries, no directory,
    // no comment.
    eocd.append(18, '\0');
    GUtility::UnZipFile(ToBytes(eocd), out_);
    EXPECT_EQ(Tree(), std::vector<std::string>{"out/"});
}

TEST_F(ZipTest, ExistingFilesAreReplaced) {
    fs::create_directories(out_ / "d");
    // A write without truncation would leave the tail of this longer text behind.
    std::ofstream(out_ / "d/f.txt") << "old, and longer than the new content";
    GUtility::UnZipFile(MakeZip({{"d/f.txt", "new"}}), out_);
    EXPECT_EQ(ReadFile(out_ / "d/f.txt"), "new");
}

TEST_F(ZipTest, ADamagedEntryStopsAndLeavesTheOlderFileIntact) {
    // Stored without compression, the payload appears in the archive as plain bytes that can be
    // found and changed.
    std::vector<std::byte> archive =
        MakeZip({{"first.txt", "first"}, {"second.txt", "PAYLOAD-PAYLOAD"}, {"third.txt", "third"}},
                ZIP_CM_STORE);
    // Flip a byte of the stored data: its CRC no longer matches.
    std::string raw(reinterpret_cast<const char*>(archive.data()), archive.size());
    size_t at = raw.find("PAYLOAD-PAYLOAD");
    ASSERT_NE(at, std::string::npos);
    archive[at] = std::byte{'X'};
    fs::create_directories(out_);
    std::ofstream(out_ / "second.txt") << "older";
    EXPECT_THROW(GUtility::UnZipFile(archive, out_), std::runtime_error);
    // Entries are extracted in order: first.txt is kept, third.txt is not reached. The exact
    // listing also rules out a leftover temporary file.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"out/", "out/first.txt", "out/second.txt"}));
    EXPECT_EQ(ReadFile(out_ / "second.txt"), "older");
    EXPECT_EQ(ReadFile(out_ / "first.txt"), "first");
}

TEST_F(ZipTest, AnEntryHoldingOtherThanItsDeclaredSizeStopsNamingIt) {
    // One size is far above the 4096 bytes the entry holds (0x60000000 is 1.5 GiB), the other far
    // below. Both must end in an error that names the entry.
    for (uint32_t declared : {0x60000000u, 3u}) {
        SCOPED_TRACE(declared);
        std::vector<std::byte> made = MakeZip({{"level.txt", std::string(4096, 'x')}});
        std::string raw(reinterpret_cast<const char*>(made.data()), made.size());
        fixtures::DeclareEntrySize(raw, declared);
        try {
            GUtility::UnZipFile(ToBytes(raw), out_);
            ADD_FAILURE() << "extracted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("level.txt"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(Tree(), (std::vector<std::string>{"out/"}));
    }
}

TEST_F(ZipTest, AFileInTheWayOfAFolderIsAnError) {
    // Order matters: "a" is written as a file first, and "a/b.txt" then needs a folder of that
    // name.
    EXPECT_THROW(GUtility::UnZipFile(MakeZip({{"a", "file"}, {"a/b.txt", "x"}}), out_),
                 std::runtime_error);
    EXPECT_EQ(ReadFile(out_ / "a"), "file");
}

}  // namespace
