/*
 * Drives a WebDownloader first with percentages fed straight into its progress handler, then with
 * real transfers from the fixture's server. The transfer tests publish content, start the server,
 * start a download and wait until Downloading() turns false before they read Finish,
 * ExceptionError and the target file. Server faults that delay or stall an answer hold a transfer
 * open long enough to try a second start or a cancel.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "UpdateFixture.h"
#include "host/update/WebDownloader.h"

namespace host {

struct WebDownloaderProbe {
    static void Progress(WebDownloader& d, int percentage) {
        d.WebClientDownloadProgressChanged(percentage);
    }
};

}  // namespace host

namespace update_test {
namespace {

using host::WebDownloader;
using ::testing::ElementsAre;

TEST(WebDownloaderSteps, ProgressCallbackRunsOnStepsOfAtLeastNotifyDelta) {
    std::vector<int> called;
    WebDownloader downloader([&](int p) { called.push_back(p); }, nullptr);
    EXPECT_EQ(downloader.notifyDelta, 10);
    std::vector<int> seen;
    // The step is measured from the last value passed on: 3 and 9 are less than 10 above 0, 12 is
    // 12 above it, 25 is 13 above 12 and 100 is 75 above 25. Progress() still follows every value.
    for (int p : {3, 9, 12, 25, 100}) {
        host::WebDownloaderProbe::Progress(downloader, p);
        seen.push_back(downloader.Progress());
    }
    EXPECT_THAT(called, ElementsAre(12, 25, 100));
    EXPECT_THAT(seen, ElementsAre(3, 9, 12, 25, 100));
}

class DownloaderTest : public UpdateTest {
  protected:
    bool Wait(const WebDownloader& d) {
        return RunUntil([&] { return !d.Downloading(); }, std::chrono::seconds(10));
    }
    std::string Url(const XFat::Entry& entry) const { return Origin() + RemotePath(entry); }
};

TEST_F(DownloaderTest, FailureThenSuccessOnOneDownloaderOverOneConnection) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    Serve();
    std::vector<bool> completions;
    WebDownloader downloader(nullptr, [&](bool ok) {
        completions.push_back(ok);
        EXPECT_TRUE(downloader.Downloading());  // cleared only after the callback
    });
    fs::path target = root / "out.bin";

    downloader.Downloader(Origin() + "/res/android/bundle/none.1", target);
    EXPECT_TRUE(downloader.Downloading());
    EXPECT_TRUE(completions.empty());  // never inside Downloader
    ASSERT_TRUE(Wait(downloader));
    EXPECT_FALSE(downloader.Finish());
    ASSERT_TRUE(downloader.ExceptionError());
    EXPECT_THAT(downloader.ExceptionError()->Message, ::testing::HasSubstr("404"));

    // All packs go to the same target, so each download has to replace the previous content
    // completely.
    for (const auto& pack : v2.packs) {
        downloader.Downloader(Url(*pack), target);
        ASSERT_TRUE(Wait(downloader));
        EXPECT_TRUE(downloader.Finish());
        EXPECT_FALSE(downloader.ExceptionError());
        EXPECT_EQ(downloader.Progress(), 100);
        EXPECT_EQ(fixtures::ReadFile(target),
                  fixtures::ReadFile(remote / "android/bundle" / XFat::StoredName(*pack)));
    }
    EXPECT_EQ(completions, (std::vector<bool>{false, true, true, true}));
    auto requests = server->Requests();
    // One request for the missing file and one for each of the three packs. An equal client port
    // means the connection was kept, even across the 404.
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& r : requests)
        EXPECT_EQ(r.remotePort, requests.front().remotePort) << "a new connection for " << r.path;
}

TEST_F(DownloaderTest, StartFailuresLeaveTheStateAsItWas) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    // The delay keeps the first transfer running while the second start is tried.
    Serve({}, {{"faults", {{{"path", "/res/*"}, {"delay_ms", 300}}}}});
    WebDownloader downloader;
    // A URL without scheme and host is refused before the downloader becomes busy, so the next
    // start works.
    EXPECT_THROW(downloader.Downloader("bundle/ui.1", root / "x"), std::invalid_argument);
    EXPECT_FALSE(downloader.Downloading());
    downloader.Downloader(Url(*v2.packs[0]), root / "x");
    EXPECT_THROW(downloader.Downloader(Url(*v2.packs[1]), root / "y"), std::logic_error);
    EXPECT_TRUE(downloader.Downloading());
    ASSERT_TRUE(Wait(downloader));
    EXPECT_TRUE(downloader.Finish());
    EXPECT_FALSE(fs::exists(root / "y"));
}

TEST_F(DownloaderTest, CancelEndsTheTransferAndRemovesItsFile) {
    XFat::XFatInfo v2 = Publish(Content::V2());
    Serve({}, {{"faults", {{{"path", "/res/*"}, {"stall_after", 3}, {"stall_ms", 20000}}}}});
    bool completed = false;
    fs::path target = root / "partial.bin";
    {
        WebDownloader downloader(nullptr, [&](bool) { completed = true; });
        downloader.Downloader(Url(*v2.packs[0]), target);
        // Waiting for the file proves that writing had begun, so its absence after Cancel means
        // that it was removed.
        ASSERT_TRUE(RunUntil([&] { return fs::exists(target); }));
        downloader.Cancel();
        EXPECT_FALSE(downloader.Downloading());
        EXPECT_FALSE(fs::exists(target));

        // Dropping a downloader mid-transfer does the same.
        downloader.Downloader(Url(*v2.packs[1]), target);
        ASSERT_TRUE(RunUntil([&] { return fs::exists(target); }));
    }
    EXPECT_FALSE(fs::exists(target));
    // The condition is never true: this just gives a late completion callback one second to show
    // up.
    RunUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace update_test
