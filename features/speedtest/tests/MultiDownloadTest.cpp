#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "shell/SingleDownload.h"
#include "features/speedtest/MultiDownload.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SettingOverride.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpResponse.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/speedtest/SpeedTestStandIn.h"

using namespace platform;
using sandbox::SpeedTestStandIn;

namespace {

using platform::testing::waitFor;

class MultiDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        overrideSetting("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.setByteRate(0);
        server.start();
        download = MultiDownload::create();
        download->setUrl(server.url(SpeedTestStandIn::kDownloadPath));
        download->setDestPath(path.string());
        download->setProgressHandler([this](double n, std::int64_t total) { reports.emplace_back(n, total); });
        download->setStartedHandler([this] { started = true; });
    }
    void TearDown() override {
        download.reset();
        server.stop();
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of TearDown. A file that
        // was never made, as in the test without a size, is no error here.
        std::filesystem::remove(path, ec);
        Settings::shared().clearOverrides();
    }
    // A part is over once it has let go of its connection. With no parts yet this is true as well,
    // so callers pair it with a second condition, such as the byte count or ten ranges asked.
    bool partsDone() const {
        const auto& parts = download->singleDownloaders();
        return std::all_of(parts.begin(), parts.end(), [](const auto& p) { return !p->conn(); });
    }
    // The parts run side by side and their requests may arrive in any order, so the ranges are
    // compared as a set. The HEAD is left out.
    std::set<std::string> askedRanges() const {
        std::set<std::string> ranges;
        for (const auto& r : server.requests(SpeedTestStandIn::kDownloadPath))
            if (r.method == "GET") ranges.insert(r.header("Range"));
        return ranges;
    }
    void fetchWhole(std::size_t size, const std::set<std::string>& ranges) {
        server.setDownloadSize(size);
        download->start();
        EXPECT_TRUE(download->isDownloading());
        ASSERT_TRUE(waitFor([&] { return download->currentRead() == std::int64_t(size) && partsDone(); }));
        auto requests = server.requests(SpeedTestStandIn::kDownloadPath);
        // One HEAD for the size and ten GETs for the parts; a retried or repeated part would raise
        // the number even though the set of ranges stayed the same.
        ASSERT_EQ(requests.size(), 11u);
        EXPECT_EQ(requests[0].method, "HEAD");
        EXPECT_EQ(askedRanges(), ranges);
        EXPECT_TRUE(started);
        EXPECT_EQ(download->totalLength(), std::int64_t(size));
        EXPECT_EQ(reports.back(), (std::pair<double, std::int64_t>{double(size), std::int64_t(size)}));
        EXPECT_EQ(fileBytes(path), SpeedTestStandIn::downloadPayload(size));
    }
    static std::string fileBytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    SpeedTestStandIn server;
    std::shared_ptr<MultiDownload> download;
    std::filesystem::path path = Files::cachesDir() / "download.rar";
    std::vector<std::pair<double, std::int64_t>> reports;
    bool started = false;
};

TEST_F(MultiDownloadTest, TenRangesAfterOneHeadFillTheFileInPlace) {
    fetchWhole(1000, {"bytes=0-99", "bytes=100-199", "bytes=200-299", "bytes=300-399", "bytes=400-499", "bytes=500-599",
                      "bytes=600-699", "bytes=700-799", "bytes=800-899", "bytes=900-999"});
}

TEST_F(MultiDownloadTest, TheLastRangeMayReachPastTheEnd) {
    // 1005 bytes do not divide by ten, so the part length is rounded up to 101. The last part
    // starts at 9 × 101 = 909 and asks up to 1009, although the file ends at byte 1004, so it
    // receives 96 bytes.
    fetchWhole(1005, {"bytes=0-100", "bytes=101-201", "bytes=202-302", "bytes=303-403", "bytes=404-504", "bytes=505-605",
                      "bytes=606-706", "bytes=707-807", "bytes=808-908", "bytes=909-1009"});
}

TEST_F(MultiDownloadTest, ChunksFromTwoPartsAddUpAndPauseEndsTheReports) {
    server.setDownloadSize(10 * 65536);
    server.setByteRate(4096);  // one 4096-byte chunk per part, then a second of quiet
    download->start();
    ASSERT_TRUE(waitFor([&] { return reports.size() >= 2; }));
    EXPECT_EQ(reports[0], (std::pair<double, std::int64_t>{4096, 10 * 65536}));
    // The second report is the sum over two parts, 4096 + 4096, and not one part's own progress.
    EXPECT_EQ(reports[1], (std::pair<double, std::int64_t>{8192, 10 * 65536}));
    EXPECT_EQ(std::filesystem::file_size(path), 10u * 65536);  // pre-sized before any byte came
    download->pause();
    EXPECT_FALSE(download->isDownloading());
    // Counted after the pause, since more than two reports may have come in by then.
    const auto heard = reports.size();
    // Longer than the second of quiet between chunks, so parts that were still running would have
    // reported again by now.
    RunLoop::main().runFor(std::chrono::milliseconds(1300));
    EXPECT_EQ(reports.size(), heard);
}

TEST_F(MultiDownloadTest, AServerThatIgnoresRangesGetsNothingCounted) {
    server.setDownloadSize(5000);
    server.setIgnoreRange(true);
    download->start();
    // Nothing is ever counted here, so the byte count cannot tell when the download is over. All
    // ten ranges asked and no connection left does.
    ASSERT_TRUE(waitFor([&] { return askedRanges().size() == 10 && partsDone(); }));
    EXPECT_EQ(download->currentRead(), 0);
    EXPECT_TRUE(reports.empty());
    // The file was given its full size up front, so the refused bodies leave 5000 zero bytes and
    // not an empty file.
    EXPECT_EQ(fileBytes(path), std::string(5000, '\0'));
}

TEST_F(MultiDownloadTest, NoSizeMeansNoPartsAndNoFile) {
    server.setDownloadSize(0);
    download->start();
    ASSERT_TRUE(waitFor([&] { return started; }));
    // Accepts zero as well as a negative length for an unknown size.
    EXPECT_LE(download->totalLength(), 0);
    EXPECT_TRUE(download->singleDownloaders().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(server.requestCount(SpeedTestStandIn::kDownloadPath), 1u);
}

TEST(SingleDownloadRange, OnlyTheAskedRangeIsTaken) {
    struct Case {
        int status;
        const char* contentRange;
        bool taken;
    };
    const Case cases[] = {
        {206, "bytes 100-199/1000", true},
        {206, "bytes 909-1004/1005", true},   // the last part, cut at the file's end
        {200, "", false},                      // the whole body
        {206, "bytes 0-999/1000", false},     // another start
        {206, "bytes 100-150/1000", false},   // short of the end, not the file's end
        {206, "bytes 100-299/1000", false},   // past the end
        {206, "bytes 100-199/*", true},
        {206, "nonsense", false},
    };
    for (const auto& c : cases) {
        HttpResponse head;
        head.status = c.status;
        if (*c.contentRange) head.headers.set("Content-Range", c.contentRange);
        // The total picks the range that was asked for: 909-1009 for the file of 1005 bytes,
        // 100-199 for the others. An end of 1004 is taken because it is that file's last byte,
        // while 150 of 1000 is refused because more bytes follow it.
        const bool last = std::string(c.contentRange).find("/1005") != std::string::npos;
        EXPECT_EQ(SingleDownload::takesResponse(head, last ? 909 : 100, last ? 1009 : 199), c.taken) << c.contentRange;
    }
}

}  // namespace
