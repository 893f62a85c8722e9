#include <filesystem>
#include <stdexcept>
#include <thread>

#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/MkDirParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/crypto/Base64.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Image.h"
#include "space/PXCloudManager.h"
#include "space/SpaceCloudTarget.h"
#include "space/SpaceSelectorRegistry.h"
#include "space/tests/SpaceTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Nodes = PXCloudDelegate::Nodes;

// Every report, in order, as text: "up 1/3", "up failed", "down 2/2", "list 3", "delete 0",
// "album 1 saved"...
class Recorder : public PXCloudDelegate {
public:
    // A null list leaves the nodes of the last listing in place and, with code 0, is written as
    // "list 0". Any other code gives "list failed", whatever the list holds.
    void PXCloudPhotoListCallbackCode(const Nodes* photos, int code) override {
        if (photos) listed = *photos;
        add("list " + (code == 0 ? std::to_string(photos ? photos->size() : 0) : std::string("failed")));
    }
    void PXCloudPhotoUploadCompletedCountTotalCount(std::int64_t done, std::int64_t total) override {
        add("up " + std::to_string(done) + "/" + std::to_string(total));
        // The hook runs inside the manager's report, after the text is recorded. A test can thus
        // hold or script the request that follows the report, or hand in more photos before the
        // queue goes on.
        if (onUpload) onUpload(done, total);
    }
    void PXCloudPhotoUploadFailed(int code) override { add("up failed " + std::to_string(code)); }
    void PXCloudPhotoDownloadCompletedCountTotalCount(std::int64_t done, std::int64_t total) override {
        add("down " + std::to_string(done) + "/" + std::to_string(total));
    }
    void PXCloudPhotoDownloadFailed(int code) override { add("down failed " + std::to_string(code)); }
    void PXCloudPhotoDeleteCallback(int code) override { add("delete " + std::to_string(code)); }
    void PXCloudPhotoSavedToAlbumNumberSaved(std::int64_t number, bool saved) override {
        add("album " + std::to_string(number) + (saved ? " saved" : " refused"));
    }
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
        // A manager of the test's own starts with empty queues, whereas the shared default one
        // could carry state from test to test.
        manager = PXCloudManager::create();
        manager->delegate = recorder;
    }
    // The picture is the same for each name, so two files made here hold equal bytes. A test that
    // needs a real transfer has to write other bytes over the file, because the service takes
    // bytes it already holds without a piece being sent.
    std::string photoFile(const std::string& name) {
        auto path = platform::Files::documentsDir() / name;
        auto bytes = platform::Image::imageWithColor(platform::Color{0.3, 0.6, 0.9, 1}, {8, 8})->jpegData(0.9);
        platform::Files::writeAtomically(path, bytes);
        return path.string();
    }
    // Both parts are needed: -1 says that no photo is under way, and the empty stack that none is
    // waiting.
    bool idle() const { return manager->uploadIndex == -1 && manager->uploadStack.empty(); }
    std::vector<std::string> albumEvents() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        for (const auto& e : recorder->events)
            if (e.rfind("album", 0) == 0) out.push_back(e);
        return out;
    }
    // Failures begin with "up" as well, so "up failed -1" is kept in its place among the counts.
    std::vector<std::string> uploadEvents() const {
        std::vector<std::string> out;
        for (const auto& e : recorder->events)
            if (e.rfind("up", 0) == 0) out.push_back(e);
        return out;
    }
    // Any new report ends the wait, not just a listing, so this is to be called when no transfer
    // or delete can still report. A failed listing returns an empty list, just as an empty disk
    // does.
    Nodes list() {
        recorder->listed.clear();
        const auto before = recorder->events.size();
        manager->requestPhotoList();
        // A fatal assertion cannot be used in a function that returns a value, so a timeout is
        // recorded and the function goes on.
        EXPECT_TRUE(waitFor([&] { return recorder->events.size() > before; }));
        return recorder->listed;
    }
    // Counts upload requests by the root element of their body, among the requests kept since the
    // last clearRequests().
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
    // There is no wait before this check: the report for an empty batch comes within the call
    // itself.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"up 0/0"}));
    EXPECT_TRUE(idle());
    EXPECT_EQ(manager->uploadTotalCount, 0);
}

TEST_F(SpaceCloudManagerTest, ABatchUploadsOneByOneAndGrowsWhenPathsComeDuringIt) {
    std::vector<std::string> paths = {photoFile("a.jpg"), photoFile("b.jpg"), photoFile("c.jpg")};
    std::vector<std::string> more = {photoFile("d.jpg"), photoFile("e.jpg")};
    // Two more handed in while the second photo goes.
    recorder->onUpload = [&](std::int64_t done, std::int64_t total) {
        // The test on the total makes this happen once. After the two paths are added the total is
        // 5, so the condition cannot hold again.
        if (done == 1 && total == 3) manager->uploadPhotoList(more);
    };
    manager->uploadPhotoList(paths);
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    // Growing the batch makes no report of its own: "up 1/3" is followed by "up 2/5", the next
    // finished photo with the new total.
    EXPECT_EQ(uploadEvents(),
              (std::vector<std::string>{"up 0/3", "up 1/3", "up 2/5", "up 3/5", "up 4/5", "up 5/5"}));
    for (const auto& p : paths) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : more) EXPECT_FALSE(fs::exists(p)) << p;
    // The total goes back to 0 at the end, so the next batch counts from the start and does not
    // add to this one.
    EXPECT_EQ(manager->uploadTotalCount, 0);
    EXPECT_TRUE(manager->uploadTotalArray.empty());
    // The five files hold equal bytes under different names and still make five entries on the
    // disk.
    EXPECT_EQ(list().size(), 5u);
}

TEST_F(SpaceCloudManagerTest, ADeleteReportsOnceWhenEveryPathIsDone) {
    for (const char* name : {"x.jpg", "y.jpg"}) cloud().disk().addContent(rootCatalog(), name, 100, 1);
    auto photos = list();
    ASSERT_EQ(photos.size(), 2u);
    manager->deletePhotoList(photos);
    ASSERT_TRUE(waitFor([&] { return !recorder->events.empty() && recorder->events.back().rfind("delete", 0) == 0; }));
    // The loop runs a little longer after the first report, so that a second one, sent for the
    // other path, would be seen by the count below.
    platform::RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "delete 0"), 1);
    EXPECT_TRUE(list().empty());
}

TEST_F(SpaceCloudManagerTest, APhotoThatKeepsFailingLeavesTheQueueAfterThreeTries) {
    auto failing = photoFile("bad.jpg");
    auto good = photoFile("good.jpg");
    int failures = 0;
    // Each try of the first photo is refused by the service.
    auto refuse = [&] { cloud().script("pcUploadFileRequest", sandbox::CloudStandIn::Scripted::code("9000", "refused")); };
    recorder->onUpload = [&](std::int64_t done, std::int64_t) {
        // The manager reports 0 done before each try of the first photo, and each such report
        // scripts one refusal. The good photo also starts at 0 done, so the limit on failures is
        // what lets it through.
        if (done == 0 && failures < PXCloudManager::kMaxTries) ++failures, refuse();
    };
    manager->uploadPhotoList({failing, good});
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    auto events = uploadEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "up failed -1"), 1) << ::testing::PrintToString(events);
    // The dropped photo stays in the total but is not counted as done, so the batch ends at 1 of
    // 2.
    EXPECT_EQ(events.back(), "up 1/2");
    // One request for each refused try, and one for the good photo.
    EXPECT_EQ(uploadRequests(), std::size_t(PXCloudManager::kMaxTries + 1));
    EXPECT_TRUE(fs::exists(failing));
    EXPECT_FALSE(fs::exists(good));
}

// The service refuses a photo's last piece on every try: nothing counts as
// uploaded and the photo stays on the phone. Once the service takes it again,
// the user's retry brings it onto the disk, once.
TEST_F(SpaceCloudManagerTest, ARefusedLastPieceFailsKeepsThePhotoAndARetryUploadsIt) {
    auto config = NDUtils::getConfigInfo();
    // The old size is kept because the configuration is saved for the whole program; it is put
    // back at the end for the tests that follow.
    const auto rangeSize = config->orlenta_Upload_Size_MAX;
    config->orlenta_Upload_Size_MAX = 200;  // a few pieces for the photo
    NDUtils::saveConfigInfo(config);
    auto photo = photoFile("refused.jpg");
    // Bytes of its own, in every run of the program: the service would take
    // bytes it already holds at once, without a piece.
    static int run = 0;
    // The first run takes 0.10, the second 0.15, and so on up to 0.85 for the sixteenth; the
    // seventeenth starts again at 0.10.
    const double blue = 0.1 + 0.05 * (run++ % 16);
    platform::Files::writeAtomically(photo, platform::Image::imageWithColor(platform::Color{0.1, 0.8, blue, 1}, {24, 24})->jpegData(0.9));
    // More than 400 bytes in pieces of at most 200 makes three pieces or more, so earlier pieces
    // arrive before the last one is refused.
    ASSERT_GT(fs::file_size(photo), 400u);
    // One refusal is queued for each try; with fewer, a later try would succeed and the photo
    // would be uploaded.
    for (int i = 0; i < PXCloudManager::kMaxTries; ++i)
        cloud().transfer().failLastRange(sandbox::TransferService::Failure::httpStatus(500, "9500"));
    auto onDisk = [&] {
        std::size_t n = 0;
        // Deleted entries are left out. Only the start of the name is compared, so a second copy
        // under a longer name would be counted too.
        for (const auto& c : cloud().disk().contentsOf(rootCatalog())) n += !c.tombstoned && c.name.rfind("refused", 0) == 0;
        return n;
    };

    manager->uploadPhotoList({photo});
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    auto events = uploadEvents();
    EXPECT_EQ(events.back(), "up failed -1") << ::testing::PrintToString(events);
    EXPECT_EQ(std::count(events.begin(), events.end(), "up 1/1"), 0) << ::testing::PrintToString(events);
    EXPECT_TRUE(fs::exists(photo));
    EXPECT_EQ(onDisk(), 0u);

    // Both records are emptied, so that the checks below see the retry alone.
    recorder->events.clear();
    cloud().clearRequests();
    manager->uploadPhotoList({photo});
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    events = uploadEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"up 0/1", "up 1/1"})) << ::testing::PrintToString(events);
    // The retry goes on with the task the service holds: only the piece it lacks is sent.
    EXPECT_EQ(uploadRequests(), 0u);
    EXPECT_EQ(cloud().requests(sandbox::TransferService::kUploadPath).size(), 1u);
    EXPECT_FALSE(fs::exists(photo));
    EXPECT_EQ(onDisk(), 1u);
    EXPECT_EQ(list().size(), 1u);
    config->orlenta_Upload_Size_MAX = rangeSize;
    NDUtils::saveConfigInfo(config);
}

// Photos picked by one cloud user are not sent once another has signed in:
// the client would send them under the new user's credential, onto the new
// user's disk. What went before stays on the first user's disk.
TEST_F(SpaceCloudManagerTest, AQueueStartedBeforeAChangeOfUserIsNotSentForTheNextUser) {
    const std::string first = kPhone, second = "13900000000";
    auto sent = photoFile("sent.jpg"), later = photoFile("later.jpg");
    // Bytes of its own: the service would take the same bytes again at once, without a range.
    platform::Files::writeAtomically(later, platform::Image::imageWithColor(platform::Color{0.9, 0.1, 0.2, 1}, {8, 8})->jpegData(0.9));
    std::shared_ptr<sandbox::HeldReply> held;
    // The second photo's upload request waits while the user changes.
    recorder->onUpload = [&](std::int64_t done, std::int64_t) {
        // Done is 1 once the first photo is up, so the next upload request is the second photo's.
        // The check on held keeps a later report from setting another hold.
        if (done == 1 && !held) held = cloud().hold("pcUploadFileRequest");
    };
    manager->uploadPhotoList({sent, later});
    ASSERT_TRUE(waitFor([&] { return held && held->caught(); }));

    // The change of user is completed while the second photo's request is held. The sign-on state
    // is cleared so that signOnToCloud() signs on anew for the second user, and the reply is
    // released only after that, when the queue has to notice the change.
    signIn(second);
    state->setSsoToken(second, "sandbox-token-0001");
    cloudPlain->setUser(cloudUser(second, "device-1"));
    cloudSecure->setUser(cloudUser(second, "device-1"));
    UserContext::getInstance()->setNimbraLoginState(false);
    ASSERT_TRUE(signOnToCloud());
    held->release();
    ASSERT_TRUE(waitFor([&] { return idle(); }));

    auto names = [&](const std::string& account) {
        std::vector<std::string> out;
        auto& disk = cloud().disk(account);
        // The check on the length comes first because size() - 4 would wrap round for a shorter
        // name.
        for (const auto& c : disk.contentsOf(disk.userCatalogOf(sandbox::CloudDiskModel::kRootPreset)))
            if (!c.tombstoned && c.name.size() > 4 && c.name.compare(c.name.size() - 4, 4, ".jpg") == 0)
                out.push_back(c.name);
        return out;
    };
    EXPECT_EQ(names(first), (std::vector<std::string>{"sent.jpg"}));
    EXPECT_TRUE(names(second).empty()) << ::testing::PrintToString(names(second));
    auto events = uploadEvents();
    // The second photo is reported as failed and not silently dropped, and its file stays on the
    // phone.
    EXPECT_EQ(events.back(), "up failed -1") << ::testing::PrintToString(events);
    // Nothing more was asked for under the second user's name.
    const std::string secondCredential =
        "Basic " + platform::Base64::encode(platform::bytesOf("mobile:" + second + ":" + state->tokenOf(second)));
    for (const auto& r : cloud().requests())
        if (sandbox::CloudStandIn::rootOf(r.body) == "pcUploadFileRequest") {
            // A request without the header is read as an empty text, which differs from the
            // credential and passes.
            EXPECT_NE(r.headers.count("Authorization") ? r.headers.find("Authorization")->second : "", secondCredential);
        }
    EXPECT_FALSE(fs::exists(sent));
    EXPECT_TRUE(fs::exists(later));
}

// The client goes on changing a step's operation record after reporting it;
// the handler, run later on the main thread, reads it as it was reported.
TEST(SpaceCloudTargetTest, AnAnswerFromAWorkerIsHandledAsItWasReported) {
    std::vector<std::string> seen;
    auto target = SpaceCloudTarget::make({{SpaceCloudAnswer::Copy, [&](const std::shared_ptr<FXDictionary>& answer) {
                                               auto op = SpaceCloudTarget::operationOf(answer);
                                               seen.push_back(SpaceCloudTarget::succeeded(op) ? "ok" : "failed");
                                               seen.push_back(SpaceCloudTarget::requestOf<MkDirInput>(answer) ? "request"
                                                                                                               : "none");
                                           }}});
    auto op = NDManagerOperation::operationWithTypeAndSequence(1, 7);
    op->isSuccess = true;
    op->resultCode = "0";
    auto answer = FXDictionary::dictionary();
    answer->setObjectForKey(FXWrap(op), ND_COMPONET_KEY_OPERATION_INFO);
    answer->setObjectForKey(FXWrap(std::make_shared<MkDirInput>()), ND_COMPONET_KEY_REQUEST_INFO);
    // The record is changed right after the selector is performed, as a client on its own thread
    // might do.
    std::thread worker([&] {
        target->performSelectorWithObjects(SpaceCloudTarget::selectorOf(SpaceCloudAnswer::Copy), {FXWrap(answer)});
        op->isSuccess = false;
        op->resultCode = "9000";
    });
    // The main loop has not run yet, so the handler has not been called when the worker ends. The
    // record already says failed by then, and "ok" can come only from a state kept when the answer
    // was reported.
    worker.join();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"ok", "request"}));
}

// Each answer a request is directed to reaches that answer's handler, and no other.
TEST(SpaceCloudTargetTest, EachAnswerReachesItsOwnHandler) {
    const std::vector<SpaceCloudAnswer> answers = {
        SpaceCloudAnswer::ListDir, SpaceCloudAnswer::Upload, SpaceCloudAnswer::Download, SpaceCloudAnswer::Delete,
        SpaceCloudAnswer::Search, SpaceCloudAnswer::ShareFolderList, SpaceCloudAnswer::Copy, SpaceCloudAnswer::DiskSize};
    std::vector<SpaceCloudAnswer> seen;
    SpaceCloudTarget::Handlers handlers;
    // The answer is captured by value, since the loop variable is gone by the time the handler
    // runs.
    for (auto a : answers) handlers.push_back({a, [&seen, a](const std::shared_ptr<FXDictionary>&) { seen.push_back(a); }});
    auto target = SpaceCloudTarget::make(std::move(handlers));
    for (auto a : answers) {
        SCOPED_TRACE(SpaceCloudTarget::selectorOf(a));
        seen.clear();
        auto input = std::make_shared<MkDirInput>();
        SpaceCloudTarget::direct(*input, target, a);
        // The request holds its target weakly, so the test's own pointer is what keeps the target
        // alive.
        EXPECT_EQ(input->callbackTarget.lock(), target);
        // The call is made on the main thread and its result is checked without running the loop,
        // so here the handler must run at once.
        target->performSelectorWithObjects(input->callbackSelector, {FXWrap(FXDictionary::dictionary())});
        EXPECT_EQ(seen, std::vector<SpaceCloudAnswer>{a});
    }
}

// A target given one answer twice, or a request directed to an answer its
// target has no handler for, is a fault of the screen's code, told at once.
TEST(SpaceCloudTargetTest, AnAnswerWithoutItsOwnHandlerIsRefused) {
    auto none = [](const std::shared_ptr<FXDictionary>&) {};
    EXPECT_THROW(SpaceCloudTarget::make({{SpaceCloudAnswer::Upload, none}, {SpaceCloudAnswer::Upload, none}}),
                 std::logic_error);
    auto target = SpaceCloudTarget::make({{SpaceCloudAnswer::Upload, none}});
    auto input = std::make_shared<MkDirInput>();
    EXPECT_THROW(SpaceCloudTarget::direct(*input, target, SpaceCloudAnswer::Download), std::logic_error);
    // A missing target is refused in the same way, even for an answer that could be handled.
    EXPECT_THROW(SpaceCloudTarget::direct(*input, nullptr, SpaceCloudAnswer::Upload), std::logic_error);
    // Both refusals come before the request is changed, so no selector is left behind in it.
    EXPECT_TRUE(input->callbackSelector.empty());
}

TEST_F(SpaceCloudManagerTest, ADownloadLandsInTheLibraryAndLeavesNoFile) {
    cloud().disk().addContent(rootCatalog(), "a/b.jpg", 2048, 1);
    // A node's name comes from the service and may hold path parts. Only the last part becomes the
    // local name, so "a/b.jpg" is stored as "b.jpg", and ".." gives no path at all.
    cloud().disk().addContent(rootCatalog(), "..", 2048, 1);
    auto photos = list();
    ASSERT_EQ(photos.size(), 2u);
    // The listing's order is not relied on: the photo that can be stored is moved to the front,
    // which makes it number 1 in the reports.
    std::stable_partition(photos.begin(), photos.end(), [](const auto& x) { return *x->name == "a/b.jpg"; });
    EXPECT_EQ(PXCloudManager::downloadPathFor(*photos[0]),
              (platform::Files::documentsDir() / "NimbraPhotos" / "b.jpg").string());
    EXPECT_FALSE(PXCloudManager::downloadPathFor(*photos[1]));
    const auto before = platform::ALAssetsLibrary().savedPhotos().size();
    manager->downloadPhotoList(photos);
    ASSERT_TRUE(waitFor([&] { return manager->downloadIndex == -1; }));
    EXPECT_NE(std::find(recorder->events.begin(), recorder->events.end(), "down 1/2"), recorder->events.end());
    // The queue ends on the photo it dropped: its failure is the last word, not a count still under way.
    EXPECT_EQ(recorder->events.back(), "down failed -1");
    // The library answers on its own time, maybe after the queue has ended, so this report is
    // waited for separately.
    ASSERT_TRUE(waitFor([&] { return albumEvents() == std::vector<std::string>{"album 1 saved"}; }));
    EXPECT_EQ(platform::ALAssetsLibrary().savedPhotos().size(), before + 1);
    std::error_code ignored;
    // is_empty() gives false on an error, so this also requires the folder to exist.
    EXPECT_TRUE(fs::is_empty(platform::Files::documentsDir() / "NimbraPhotos", ignored));
    EXPECT_FALSE(fs::exists(platform::Files::documentsDir() / "a"));
}

TEST_F(SpaceCloudManagerTest, APhotoTheLibraryRefusesIsToldByItsNumberAndLeavesNoFile) {
    cloud().disk().addContent(rootCatalog(), "a.jpg", 2048, 1);
    cloud().disk().addContent(rootCatalog(), "b.jpg", 2048, 1);
    auto photos = list();
    ASSERT_EQ(photos.size(), 2u);
    // The downloads themselves still work; only the saving into the library is refused.
    platform::ALAssetsLibrary::setAuthorizationStatus(platform::ALAuthorizationStatusDenied);
    manager->downloadPhotoList(photos);
    ASSERT_TRUE(waitFor([&] { return albumEvents().size() == 2; }));
    // The library answers its writes in the order it finishes them, not the order they came in.
    auto refused = albumEvents();
    // Sorting makes the comparison independent of which write is answered first.
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ(refused, (std::vector<std::string>{"album 1 refused", "album 2 refused"}));
    EXPECT_TRUE(waitForToast("第1张照片未能存入相册"));
    EXPECT_TRUE(waitForToast("第2张照片未能存入相册"));
    std::error_code ignored;
    EXPECT_TRUE(fs::is_empty(platform::Files::documentsDir() / "NimbraPhotos", ignored));
}

TEST_F(SpaceCloudManagerTest, AFailedListingReportsAFailure) {
    // Both requests are made to fail, so the listing cannot succeed through either of them.
    cloud().script("getDisk", sandbox::CloudStandIn::Scripted::httpStatus(500));
    cloud().script("syncDirFileInfo", sandbox::CloudStandIn::Scripted::httpStatus(500));
    manager->requestPhotoList();
    ASSERT_TRUE(waitFor([&] { return !recorder->events.empty(); }));
    EXPECT_EQ(recorder->events.back(), "list failed");
}

// The cache refresh after an upload asks the service for the file; when its
// answer, made while the file still stood, comes in only after the file was
// deleted, the file must stay gone: from the cache, the listing, and the
// cache opened again.
TEST_F(SpaceCloudManagerTest, AFileDeletedBeforeItsRefreshIsAnsweredStaysDeleted) {
    // The hold has to be in place before the upload, because the refresh follows it without any
    // further call from the test.
    auto refresh = cloud().hold("multiGetCatalogFileInfos");
    manager->uploadPhotoList({photoFile("a.jpg")});
    // The queue becomes idle while the refresh is still unanswered, so the refresh is not part of
    // the upload's own progress.
    ASSERT_TRUE(waitFor([&] { return idle() && refresh->caught(); }));
    auto nd = NDManager::shareInstance();
    // The operations are noted now, while the refresh is among them and before the listing and the
    // delete start their own.
    const auto refreshing = nd->runningOperations();
    auto photos = list();
    ASSERT_EQ(photos.size(), 1u);
    const auto id = photos[0]->fileNodeID;
    manager->deletePhotoList(photos);
    ASSERT_TRUE(waitFor([&] { return !recorder->events.empty() && recorder->events.back().rfind("delete", 0) == 0; }));
    ASSERT_EQ(recorder->events.back(), "delete 0");

    refresh->release();
    // The released answer is handled some time later. Waiting until none of the noted operations
    // runs any more makes sure that the checks below come after it, whatever else has started
    // since.
    ASSERT_TRUE(waitFor([&] {
        auto running = nd->runningOperations();
        return std::none_of(refreshing.begin(), refreshing.end(), [&](auto s) {
            return std::find(running.begin(), running.end(), s) != running.end();
        });
    }));
    auto db = NDDatabaseManager::shareInstance();
    EXPECT_FALSE(db->queryFolderViewFileCacheByContentID(id));
    EXPECT_TRUE(list().empty());
    // Closing and opening the cache for the same user brings back what was stored, so a row
    // written by the late answer would show up here.
    db->closeDatabase();
    db->openDatabase(NDUtils::getConfigInfo()->strUserSysId.value_or(""));
    EXPECT_FALSE(db->queryFolderViewFileCacheByContentID(id));
    EXPECT_TRUE(list().empty());
}

// pelix-sandbox's album: its sample picture in the root folder, served as the
// thumbnail too, and the family album the user's set-top box shares.
TEST(SpaceSampleAlbum, TheSandboxsPictureItsThumbnailAndTheBoxsFamilyAlbum) {
    sandbox::StandInServer::Options http;
    http.scheme = sandbox::StandInServer::Scheme::Http;
    sandbox::CloudStandIn cloud(http);
    // The album is seeded before the server starts, so it is there for the first request.
    cloud.seedSampleAlbum();
    cloud.start();
    auto contents = cloud.disk().contentsOf(cloud.disk().userCatalogOf(sandbox::CloudDiskModel::kRootPreset));
    auto lakeside = std::find_if(contents.begin(), contents.end(), [](const auto& c) { return c.name == "lakeside.jpg"; });
    ASSERT_NE(lakeside, contents.end());
    httplib::Client client(cloud.host(), cloud.port());
    auto picture = client.Get(std::string(sandbox::CloudStandIn::kThumbnailPrefix) + "big/" + lakeside->id);
    // The result is empty when the connection itself fails, so it is checked before its status is
    // read.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    // A JPEG file begins with the bytes FF D8 FF, which tells the picture from an error text sent
    // with the same status.
    EXPECT_EQ(picture->body.substr(0, 3), std::string("\xFF\xD8\xFF"));
    auto missing = client.Get(std::string(sandbox::CloudStandIn::kThumbnailPrefix) + "no-such-content");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    auto shares = cloud.links().shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].name, "家庭相册");
    cloud.stop();
}

// A client that has no device token yet sends an empty "x-deviceid"; one that
// has one sends its digest. Both must list, make a folder, upload and delete.
class SpaceDeviceTokenTest : public SpaceCloudManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SpaceDeviceTokenTest, ListsMakesAFolderUploadsAndDeletes) {
    const std::string token = GetParam();
    NimbraConfig::shareInstance()->itemsDic()->setStringForKey(token, "user_devicetoken");
    cloud().setUser(cloudUser(kPhone, token));

    EXPECT_TRUE(list().empty());
    // This target may be called on a worker thread while the test polls, so the lock guards the
    // vector on both sides.
    std::mutex lock;
    std::vector<std::shared_ptr<NDManagerOperation>> made;
    auto target = FXBlockTarget::targetWithSelector("made:", [&](const FXId& d) {
        auto dictionary = FXDictionaryOf(d);
        std::lock_guard l(lock);
        // An answer without a dictionary is stored as null. The wait then ends, and the assertion
        // on the first entry fails at once instead of after a timeout.
        made.push_back(dictionary ? dictionary->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO)
                                  : nullptr);
    });
    auto folder = std::make_shared<MkDirInput>();
    // The request does not keep its target alive, so the local pointer has to last until the
    // answer has come.
    folder->callbackTarget = target;
    folder->callbackSelector = "made:";
    folder->path = {"/Trips/"};
    // A return of 0 would mean that no operation was started, and then no answer would ever come.
    ASSERT_NE(NDManager::shareInstance()->mkDirError(folder, nullptr), 0u);
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard l(lock);
        return !made.empty();
    }));
    ASSERT_TRUE(made[0]);
    EXPECT_TRUE(made[0]->isSuccess);
    EXPECT_EQ(made[0]->resultCode.value_or(""), "0");

    manager->uploadPhotoList({photoFile("a.jpg")});
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    EXPECT_EQ(uploadEvents().back(), "up 1/1");
    auto photos = list();
    // The folder made above is not among the photos.
    ASSERT_EQ(photos.size(), 1u);
    manager->deletePhotoList(photos);
    ASSERT_TRUE(waitFor([&] { return !recorder->events.empty() && recorder->events.back().rfind("delete", 0) == 0; }));
    EXPECT_EQ(recorder->events.back(), "delete 0");
    EXPECT_TRUE(list().empty());
}

// The empty parameter's first character is the terminating zero, which selects "WithoutAToken".
// Names are given by hand because GoogleTest takes only letters, digits and underscores, and
// "device-1" has a hyphen.
INSTANTIATE_TEST_SUITE_P(WithAndWithout, SpaceDeviceTokenTest, ::testing::Values("", "device-1"),
                         [](const auto& info) { return std::string(*info.param ? "WithAToken" : "WithoutAToken"); });

}  // namespace

// The names the cloud and sign-on clients are handed for the space's answers.
TEST(SpaceCloudTargetTest, EveryAnswerHasTheSelectorItsClientCalls) {
    // The names are written out in full because they follow no single pattern: the download's is
    // "fileloadCallbackSelector:" and the copy's "copyContentCallback:". The colon at the end is
    // part of the name.
    const std::vector<std::pair<SpaceCloudAnswer, std::string>> names = {
        {SpaceCloudAnswer::ListDir, "listDirCallbackSelector:"},
        {SpaceCloudAnswer::Upload, "fileUploadCallbackSelector:"},
        {SpaceCloudAnswer::Download, "fileloadCallbackSelector:"},
        {SpaceCloudAnswer::Delete, "fileDeleteCallbackSelector:"},
        {SpaceCloudAnswer::Search, "searchCallbackSelector:"},
        {SpaceCloudAnswer::ShareFolderList, "callBackForGetShareFolderList:"},
        {SpaceCloudAnswer::Copy, "copyContentCallback:"},
        {SpaceCloudAnswer::DiskSize, "getDiskSizeCallback:"},
    };
    for (const auto& [answer, name] : names) EXPECT_EQ(SpaceCloudTarget::selectorOf(answer), name);
    // This selector names a member function of a screen, not an answer of the target, so it is
    // looked up by the member's pointer.
    EXPECT_EQ(fxSelector<&SpaceViewController::nimbraLoginCallbackSelector>(), "nimbraLoginCallbackSelector:");
}
