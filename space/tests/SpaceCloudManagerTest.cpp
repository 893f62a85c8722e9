#include <filesystem>
#include <fstream>
#include <iostream>

#include "DUZeruvuvoz/Model/FileNode.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Image.h"
#include "space/PXCloudManager.h"
#include "space/tests/SpaceTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Nodes = PXCloudDelegate::Nodes;

// Every report, in order, as text: "up 1/3", "up failed", "down 2/2", "list 3", "delete 0"...
class Recorder : public PXCloudDelegate {
public:
    void PXCloudPhotoListCallbackCode(const Nodes* photos, int code) override {
        if (photos) listed = *photos;
        add("list " + (code == 0 ? std::to_string(photos ? photos->size() : 0) : std::string("failed")));
    }
    void PXCloudPhotoUploadCompletedCountTotalCount(std::int64_t done, std::int64_t total) override {
        add("up " + std::to_string(done) + "/" + std::to_string(total));
        if (onUpload) onUpload(done, total);
    }
    void PXCloudPhotoUploadFailed(int code) override { add("up failed " + std::to_string(code)); }
    void PXCloudPhotoDownloadCompletedCountTotalCount(std::int64_t done, std::int64_t total) override {
        add("down " + std::to_string(done) + "/" + std::to_string(total));
    }
    void PXCloudPhotoDownloadFailed(int code) override { add("down failed " + std::to_string(code)); }
    void PXCloudPhotoDeleteCallback(int code) override { add("delete " + std::to_string(code)); }
    void add(std::string e) { events.push_back(std::move(e)); }

    std::vector<std::string> events;
    Nodes listed;
    std::function<void(std::int64_t, std::int64_t)> onUpload;
};

class SpaceCloudManagerTest : public spacetest::SpaceTest {
protected:
    void SetUp() override {
        SpaceTest::SetUp();
        std::error_code ignored;
        fs::remove_all(platform::Files::documentsDir(), ignored);
        fs::create_directories(platform::Files::documentsDir(), ignored);
        ASSERT_TRUE(signOnToCloud());
        manager = PXCloudManager::create();
        manager->delegate = recorder;
    }
    std::string photoFile(const std::string& name) {
        auto path = platform::Files::documentsDir() / name;
        auto bytes = platform::Image::imageWithColor(platform::Color{0.3, 0.6, 0.9, 1}, {8, 8})->jpegData(0.9);
        platform::Files::writeAtomically(path, bytes);
        return path.string();
    }
    bool idle() const { return manager->uploadIndex == -1 && manager->uploadStack.empty(); }
    std::vector<std::string> uploadEvents() const {
        std::vector<std::string> out;
        for (const auto& e : recorder->events)
            if (e.rfind("up", 0) == 0) out.push_back(e);
        return out;
    }
    Nodes list() {
        recorder->listed.clear();
        const auto before = recorder->events.size();
        manager->requestPhotoList();
        EXPECT_TRUE(waitFor([&] { return recorder->events.size() > before; }));
        return recorder->listed;
    }
    std::size_t uploadRequests() const {
        std::size_t n = 0;
        for (const auto& r : cloud().requests()) n += sandbox::CloudStandIn::rootOf(r.body) == "pcUploadFileRequest";
        return n;
    }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<PXCloudManager> manager;
};

TEST_F(SpaceCloudManagerTest, AnEmptyBatchReportsOnceAndStaysIdle) {
    manager->uploadPhotoList({});
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"up 0/0"}));
    EXPECT_TRUE(idle());
    EXPECT_EQ(manager->uploadTotalCount, 0);
}

}  // namespace
