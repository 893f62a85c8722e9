// The folder listing: answers from the caches, synchronisation page by page
// against the stand-in's disk, and the caller's window.
#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"
#include "DUZeruvuvoz/Action/NDCatalogActions.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/tests/NDCloudServiceTestSupport.h"
#include "DUZeruvuvoz/tests/NDTestTexts.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/cloud/CloudStandIn.h"

namespace {

using ndtest::utcSecondsAgo;

class NDListDirTest : public NDCloudServiceTest {
protected:
    void SetUp() override {
        NDCloudServiceTest::SetUp();
        knowTheRoot();
    }
    std::shared_ptr<ListDirInput> listing(const std::string& path, std::int64_t start = 0, std::int64_t end = 0) {
        auto input = std::make_shared<ListDirInput>();
        input->path = path;
        input->startIndex = start;
        input->endIndex = end;
        input->callbackTarget = target;
        input->callbackSelector = "callback:";
        return input;
    }
    // Runs a listing to its end and gives its callbacks.
    std::vector<std::shared_ptr<FXDictionary>> run(const std::shared_ptr<ListDirInput>& input) {
        std::size_t before;
        {
            std::lock_guard l(lock);
            before = received.size();
        }
        auto sequence = manager->listDirError(input, nullptr);
        EXPECT_NE(sequence, 0u);
        EXPECT_TRUE(fxtest::waitForOperationEnd(*manager, sequence));
        std::lock_guard l(lock);
        return {received.begin() + static_cast<std::ptrdiff_t>(before), received.end()};
    }
    static std::shared_ptr<ListDirOutput> outputOf(const std::shared_ptr<FXDictionary>& d) {
        return d->objectForKeyAs<ListDirOutput>(ND_COMPONET_KEY_RESPONSE_INFO);
    }
    std::size_t syncRequests() const { return requestsOf("syncDirFileInfo"); }
    static std::vector<std::string> names(const std::shared_ptr<ListDirOutput>& output) {
        std::vector<std::string> out;
        for (const auto& n : output->fileNodesArray) out.push_back(n->name.value_or("<none>"));
        return out;
    }
};

}  // namespace

TEST_F(NDListDirTest, ASynchronisedFolderAnswersFromTheCachesUntilItGoesStale) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    auto first = run(listing("/"));
    ASSERT_EQ(first.size(), 1u);
    auto synced = outputOf(first[0]);
    EXPECT_EQ(names(synced), (std::vector<std::string>{"Phone Folder", "readme.pdf"}));
    EXPECT_EQ(synced->processedCount, 2);
    EXPECT_EQ(synced->totalSyncCount, 2);
    EXPECT_EQ(syncRequests(), 1u);
    auto row = db->queryFolderViewFolderCacheByCatalogID(root);
    EXPECT_EQ(row->syncToken, std::to_string(service->disk().changeCounter()));

    auto cached = run(listing("/"));
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(outputOf(cached[0])->processedCount, 1);
    EXPECT_EQ(outputOf(cached[0])->totalSyncCount, 1);
    EXPECT_FALSE(outputOf(cached[0])->isFirstLoad);
    EXPECT_EQ(syncRequests(), 1u) << "fresh: no request";

    // Changes after the token arrive in the next synchronisation once the cache is stale.
    service->disk().addContent(root, "new.txt", 5, 5);
    row->localUpdateTime = utcSecondsAgo(61);
    db->updateFolderViewFolderCacheWithFullFileNode(row);
    auto stale = run(listing("/"));
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(outputOf(stale[0])->processedCount, 1);
    EXPECT_EQ(names(outputOf(stale[0])), (std::vector<std::string>{"Phone Folder", "new.txt", "readme.pdf"}));
    EXPECT_EQ(syncRequests(), 2u);
}

TEST_F(NDListDirTest, PagesReportProgressThenOneFinalAnswer) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    for (int i = 0; i < 4; ++i) service->disk().addContent(root, "f" + std::to_string(i) + ".txt", 1, 5);
    service->disk().setPageSize(2);  // six changes: three pages
    auto callbacks = run(listing("/"));
    ASSERT_EQ(callbacks.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        auto progress = outputOf(callbacks[i]);
        EXPECT_TRUE(progress->fileNodesArray.empty());
        EXPECT_EQ(progress->totalSyncCount, 0);
        EXPECT_EQ(progress->processedCount, 2 * (i + 1));
    }
    auto final = outputOf(callbacks[2]);
    EXPECT_EQ(final->processedCount, 6);
    EXPECT_EQ(final->totalSyncCount, 6);
    EXPECT_EQ(final->fileNodesArray.size(), 6u);
    EXPECT_EQ(syncRequests(), 3u);
}

TEST_F(NDListDirTest, AFailedPageKeepsWhatEarlierPagesWrote) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    service->disk().setPageSize(1);
    service->clearRequests();
    auto input = listing("/");
    input->isForceSync = 1;
    auto failure = Scripted::code("200000500", "Server operation failure");
    failure.answeredFirst = 1;
    service->script("syncDirFileInfo", failure);
    std::size_t before;
    {
        std::lock_guard l(lock);
        before = received.size();
    }
    auto sequence = manager->listDirError(input, nullptr);
    ASSERT_TRUE(fxtest::waitForOperationEnd(*manager, sequence));
    std::lock_guard l(lock);
    ASSERT_EQ(received.size() - before, 2u) << "one progress report, one failed final answer";
    auto failed = received.back();
    auto operation = failed->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    EXPECT_EQ(operation->resultCode, "200000500");
    EXPECT_EQ(outputOf(failed)->totalSyncCount, 0);
    EXPECT_EQ(outputOf(failed)->fileNodesArray.size(), 1u) << "the first page's folder stays";
    EXPECT_FALSE(ListDirAction::defaultInstance()->isSyncing());
}

// A server error or bytes that are no reply carry no result code: the final
// answer still reads as a failure, never as an empty folder listed well.
TEST_F(NDListDirTest, AFirstPageWithoutAReplyEndsAsAFailedAnswer) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    for (auto failure : {Scripted::httpStatus(500), Scripted::notXml()}) {
        service->script("syncDirFileInfo", failure);
        auto input = listing("/");
        input->isForceSync = 1;
        auto callbacks = run(input);
        ASSERT_EQ(callbacks.size(), 1u);
        auto operation = callbacks[0]->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
        ASSERT_TRUE(operation);
        EXPECT_FALSE(operation->isSuccess && (!operation->resultCode || *operation->resultCode == "0"))
            << "the listing failed but reads as a success";
        EXPECT_FALSE(ListDirAction::defaultInstance()->isSyncing());
    }
}

TEST_F(NDListDirTest, WindowsSpanFoldersThenFiles) {
    std::vector<std::string> parent{"P"};
    for (int i = 0; i < 3; ++i) db->insertFolderViewFolderCache(folder("K" + std::to_string(i), "P", "d" + std::to_string(i)));
    for (int i = 0; i < 10; ++i) db->insertFolderViewFileCache(file("F" + std::to_string(i), "P", "f" + std::to_string(i) + ".txt"));
    struct Case {
        std::int64_t start, end;
        std::vector<std::string> ids;
    } cases[] = {{2, 5, {"K2", "F0", "F1"}}, {5, 8, {"F2", "F3", "F4"}}, {0, 2, {"K0", "K1"}}, {12, 20, {"F9"}}};
    for (const auto& c : cases)
        EXPECT_EQ(ids(ListDirAction::obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndex(
                      parent, 0, c.start, c.end)),
                  c.ids)
            << c.start << ".." << c.end;
    EXPECT_EQ(ListDirAction::obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndex(parent, 0, 0, 0)
                  .size(),
              13u);
    // Two parents laid end to end.
    db->insertFolderViewFileCache(file("G0", "Q", "g0.txt"));
    EXPECT_EQ(ids(ListDirAction::obtainFolderViewFolderAndFileCacheWithAndIDAndOrderAndStartIndexAndOEndIndex(
                  {"P", "Q"}, 0, 12, 15)),
              (std::vector<std::string>{"F9", "G0"}));
}

TEST_F(NDListDirTest, TombstonesAndMovesLeaveTheCaches) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    auto trips = service->disk().addCatalog(root, "Trips");
    auto readme = run(listing("/"));
    ASSERT_EQ(outputOf(readme.back())->fileNodesArray.size(), 3u);
    db->insertFolderViewFileCache(file("INSIDE", trips, "in.jpg"));
    service->disk().remove(trips);
    auto row = db->queryFolderViewFolderCacheByCatalogID(root);
    row->localUpdateTime = utcSecondsAgo(61);
    db->updateFolderViewFolderCacheWithFullFileNode(row);
    auto after = run(listing("/"));
    EXPECT_EQ(names(outputOf(after.back())), (std::vector<std::string>{"Phone Folder", "readme.pdf"}));
    EXPECT_FALSE(db->queryFolderViewFileCacheByContentID(std::string("INSIDE"))) << "its files go with it";
}

TEST_F(NDListDirTest, UnderWholeTreeSyncAnOldFolderIsFilledPageByPageFirst) {
    auto config = NDUtils::getConfigInfo();
    config->orlenta_FileOprListDirSyncType = 1;
    NDUtils::saveConfigInfo(config);
    std::size_t before;
    {
        std::lock_guard l(lock);
        before = received.size();
    }
    auto sequence = manager->listDirExError(listing("/"), nullptr);
    ASSERT_NE(sequence, 0u);
    ASSERT_TRUE(fxtest::waitForOperationEnd(*manager, sequence));
    std::vector<std::shared_ptr<FXDictionary>> callbacks;
    {
        std::lock_guard l(lock);
        callbacks.assign(received.begin() + static_cast<std::ptrdiff_t>(before), received.end());
    }
    EXPECT_EQ(requestsOf("getDisk"), 2u) << "a page with entries, then an empty one";
    EXPECT_EQ(requestsOf("syncDirFileInfo"), 1u);
    ASSERT_EQ(callbacks.size(), 3u) << "a progress report per page, then the final answer";
    EXPECT_EQ(outputOf(callbacks[0])->totalSyncCount, 0);
    auto final = outputOf(callbacks[2]);
    EXPECT_EQ(final->totalSyncCount, final->processedCount);
    EXPECT_EQ(names(final), (std::vector<std::string>{"Phone Folder", "readme.pdf"}));
    EXPECT_EQ(callbacks[2]->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO)->type, 47);
}
