#include <gtest/gtest.h>

#include <fstream>

#include "shell/DownLoadHelper.h"
#include "shell/IconDownloader.h"
#include "shell/SingleDownload.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/Image.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/generic/GenericHttpStandIn.h"

using namespace platform;

namespace {

using platform::testing::waitFor;

class DownloadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.start();
    }
    void TearDown() override {
        server.stop();
        Settings::shared().clearOverrides();
    }
    std::string rangeOf(std::size_t request) const { return server.requests("/files/range.bin").at(request).header("Range"); }

    sandbox::GenericHttpStandIn server;
};

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct HelperRecorder : DownLoadHelperDelegate {
    std::vector<std::string> failures, names;
    std::vector<std::optional<Bytes>> data;
    std::vector<float> percents;
    void didReceiveFilename(const std::string& n) override { names.push_back(n); }
    void dataDownloadAtPercent(float p) override { percents.push_back(p); }
    void didReceiveData(const std::optional<Bytes>& d) override { data.push_back(d); }
    void dataDownloadFailed(const std::string& r) override { failures.push_back(r); }
};

TEST_F(DownloadsTest, ARangeResumesWhereItPausedAndStartsAfreshOnceFinished) {
    const auto path = Files::documentsDir() / "range.bin";
    Files::writeAtomically(path, std::string(1024, '-'));
    auto range = SingleDownload::create();
    range->setUrl(server.url("/files/range.bin?size=1024&chunk=400&pause=3000"));
    range->setDestPath(path.string());
    range->setBegin(0);
    range->setEnd(1023);
    std::vector<std::pair<double, std::int64_t>> progress;
    range->setProgressHandler([&](double n, std::int64_t end) { progress.emplace_back(n, end); });

    range->start();
    EXPECT_TRUE(range->isDownloading());
    ASSERT_TRUE(waitFor([&] { return range->currentLength() >= 400; }));
    range->pause();
    EXPECT_FALSE(range->isDownloading());
    EXPECT_EQ(range->currentLength(), 400);
    EXPECT_EQ(rangeOf(0), "bytes=0-1023");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress[0], (std::pair<double, std::int64_t>{400, 1023}));  // the chunk and the end, not a total

    range->setUrl(server.url("/files/range.bin?size=1024"));
    range->start();
    ASSERT_TRUE(waitFor([&] { return !range->conn(); }));
    EXPECT_EQ(rangeOf(1), "bytes=400-1023");
    EXPECT_EQ(range->currentLength(), 0);  // finished
    EXPECT_EQ(fileBytes(path), sandbox::GenericHttpStandIn::payload(1024, "range.bin"));

    range->start();
    ASSERT_TRUE(waitFor([&] { return !range->conn(); }));
    EXPECT_EQ(rangeOf(2), "bytes=0-1023");  // a finished range asks for all of it again
}

TEST_F(DownloadsTest, TheHelperIsBusyOnceAndNeedsALength) {
    auto recorder = std::make_shared<HelperRecorder>();
    auto helper = DownLoadHelper::sharedInstance();
    helper->delegate = recorder;
    DownLoadHelper::download(server.url("/files/doc.bin?size=3000&disposition=1"));
    DownLoadHelper::download(server.url("/files/other.bin"));  // busy: an empty answer, nothing started
    ASSERT_EQ(recorder->data.size(), 1u);
    EXPECT_FALSE(recorder->data[0]);
    ASSERT_TRUE(waitFor([&] { return recorder->data.size() == 2; }));
    EXPECT_EQ(recorder->names, std::vector<std::string>{"doc.bin"});
    EXPECT_EQ(recorder->data[1]->size(), 3000u);
    EXPECT_FLOAT_EQ(recorder->percents.back(), 1.0f);
    EXPECT_FALSE(helper->isDownloading());

    server.route("GET", "/unsized", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
            sink.write("abc", 3);
            sink.done();
            return true;
        });
    });
    DownLoadHelper::download(server.url("/unsized"));
    ASSERT_TRUE(waitFor([&] { return !recorder->failures.empty(); }));
    EXPECT_EQ(recorder->failures[0], "Invalid URL [" + server.url("/unsized") + "]");
    EXPECT_FALSE(helper->isDownloading());
    DownLoadHelper::download("not an address");
    EXPECT_EQ(recorder->failures.back(), "Could not create URL from string not an address");
    helper->delegate.reset();
}

TEST_F(DownloadsTest, IconsOfA48PointSideAreNotCached) {
    struct Delegate : IconDownloaderDelegate {
        int rows = 0;
        void appImageDidLoadTableViewTagTableViewImageImageUrl(const IndexPath& p, int tag, bool image,
                                                               const std::string&) override {
            rows += p.row == 3 && tag == 2 && image;
        }
    };
    auto delegate = std::make_shared<Delegate>();
    for (auto [w, h, name, kept] : {std::tuple{48.0, 48.0, "small.png", false}, {100.0, 60.0, "large.png", true}}) {
        const Bytes png = Image::imageWithColor(Color::white(), {w, h}, 1)->pngData();
        server.reply("GET", std::string("/icons/") + name, sandbox::Reply::text(200, std::string(png.begin(), png.end())));
        auto icon = IconDownloader::create();
        icon->imgUrl = server.url(std::string("/icons/") + name);
        icon->indexPathInTableView = IndexPath{0, 3};
        icon->tableViewIndex = 2;
        icon->TABLEVIEW_IMAGE = true;
        icon->delegate = delegate;
        const int before = delegate->rows;
        icon->startDownload();
        ASSERT_TRUE(waitFor([&] { return delegate->rows == before + 1; }));
        EXPECT_EQ(std::filesystem::exists(Files::cachesDir() / name), kept) << name;
    }
}

}  // namespace
