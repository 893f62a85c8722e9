// Work started for one user that ends after a sign-out and another user's
// sign-on: what it brings back must not land in the next user's cache.
#include <algorithm>
#include <atomic>
#include <functional>

#include "DUZeruvuvoz/Action/NDCatalogActions.h"
#include "DUZeruvuvoz/Model/ListByTypeParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/ListSubDirParam.h"
#include "DUZeruvuvoz/Model/MkDirParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/tests/NDTransferTestSupport.h"

namespace {

class NDUserChangeTest : public NDTransferTest {
protected:
    void SetUp() override {
        NDTransferTest::SetUp();
        // Other suites of this program put stand-ins in the registry and the codec rows.
        NDCatalogActions::registerActionClasses();
        NDUtils::installCatalogCodec();
        cloud->disk().reset();
        auto root = cloud->disk().userCatalogOf(sandbox::CloudDiskModel::kRootPreset);
        configure([&](NDConfigInfo& c) {
            c.setStrNdUserRootid(root);
            c.use_https_orlenta_file = false;
        });
    }
    void TearDown() override {
        db->closeDatabase();
        db->removeDatabase(other);
        db->openDatabase(user);
        NDTransferTest::TearDown();
    }
    std::shared_ptr<PutFileInput> put(const std::string& local) {
        auto input = make<PutFileInput>();
        input->remotePathOrID = "/";
        input->localPath = local;
        return input;
    }
    // The sign-out's clean-up of the cloud client, then the next user's sign-on.
    void changeUser() {
        manager->applicationDidLogout();
        db->removeDatabase(other);
        db->openDatabase(other);
    }
    // Waits for the end of the operations that run now and did not in `before`
    // (what earlier tests left running goes on).
    bool newOnesEnded(const std::vector<std::uint32_t>& before) {
        std::vector<std::uint32_t> started;
        for (auto sequence : manager->runningOperations())
            if (std::find(before.begin(), before.end(), sequence) == before.end()) started.push_back(sequence);
        return fxtest::waitFor([&] {
            return std::none_of(started.begin(), started.end(),
                                [&](std::uint32_t s) { return manager->isOperationStillRunning(s); });
        }, std::chrono::seconds(20));
    }

    // Starts an operation whose request of `root` is held, changes the user
    // meanwhile, then lets the answer go and waits for the end of all it started.
    void acrossAUserChange(const std::string& root, const std::function<std::uint32_t()>& start) {
        auto before = manager->runningOperations();
        auto held = cloud->hold(root);
        auto sequence = start();
        ASSERT_NE(sequence, 0u);
        ASSERT_TRUE(fxtest::waitFor([&] { return held->caught(); }));
        changeUser();
        held->release();
        ASSERT_TRUE(finish(sequence));
        ASSERT_TRUE(newOnesEnded(before));
    }

    void expectEmpty(const std::string& table) {
        auto all = rows("SELECT * FROM " + table);
        EXPECT_TRUE(all.empty()) << table << ": " << platform::Value(all).dump();
    }

    // An upload record of the user signed on now.
    void recordUpload(const std::string& local, const std::string& taskID, const std::string& createTime,
                      std::int64_t state = 0) {
        auto node = std::make_shared<TransNode>();
        node->localPath = local;
        node->taskID = taskID;
        node->url = "http://127.0.0.1:1/theirs";
        node->file = std::make_shared<FileNode>();
        node->file->remotePath = "/";
        node->file->fileNodeID = taskID + "-content";
        node->file->parentID = "THEIR-ROOT";
        node->file->name = "theirs.bin";
        node->file->createTime = createTime;
        ASSERT_TRUE(db->saveTransNodeInfo(node));
        if (state != 0) {
            ASSERT_TRUE(db->updateTransferStateWithState(taskID, state));
        }
    }
    std::vector<std::string> uploadRecords() {
        return column(rows("SELECT taskID FROM OrlentaSdkUploadTask ORDER BY taskID"), "taskID");
    }

    std::string other = "user-change-next";
};

}  // namespace

// The refresh asks the service about the stored file (1) or lists its folder
// (2); the answer is held until the next user has signed on.
TEST_F(NDUserChangeTest, AnUploadsCacheRefreshAnsweredForTheNextUserWritesNothing) {
    for (auto [mode, root] : {std::pair<std::int64_t, const char*>{1, "multiGetCatalogFileInfos"}, {2, "syncDirFileInfo"}}) {
        SCOPED_TRACE(root);
        db->closeDatabase();
        db->openDatabase(user);
        configure([mode = mode](NDConfigInfo& c) { c.orlenta_SyncCacheOperation = mode; });
        ASSERT_NO_FATAL_FAILURE(acrossAUserChange(root, [&, mode = mode] {
            return manager->putFileError(put(write("m" + std::to_string(mode) + ".bin", pattern(300))), nullptr);
        }));
        expectEmpty("OrlentaSdkFileCache");
        expectEmpty("OrlentaSdkFolderCache");
        expectEmpty("OrlentaSdkConfig");
    }
}

// The upload itself spans the change: the service's answer to its request
// comes for the next user, and the upload goes on to the end.
TEST_F(NDUserChangeTest, AnUploadAnsweredForTheNextUserLeavesTheirDatabaseAlone) {
    ASSERT_NO_FATAL_FAILURE(acrossAUserChange("pcUploadFileRequest", [&] {
        return manager->putFileError(put(write("spans.bin", pattern(300))), nullptr);
    }));
    expectEmpty("OrlentaSdkFileCache");
    expectEmpty("OrlentaSdkUploadTask");
}

// The next user has an unfinished upload of the same file to the same folder:
// the first user's reports, made after the change, read their own records
// only, and the next user's record stays as it was.
TEST_F(NDUserChangeTest, AnUploadsReportsAfterTheChangeCarryNoneOfTheNextUsersRecords) {
    auto local = write("same.bin", pattern(300));
    auto before = manager->runningOperations();
    auto held = cloud->hold("pcUploadFileRequest");
    auto sequence = manager->putFileError(put(local), nullptr);
    ASSERT_NE(sequence, 0u);
    ASSERT_TRUE(fxtest::waitFor([&] { return held->caught(); }));
    changeUser();
    ASSERT_NO_FATAL_FAILURE(recordUpload(local, "their-task", "20990101000000"));
    held->release();
    ASSERT_TRUE(finish(sequence));
    ASSERT_TRUE(newOnesEnded(before));
    std::size_t outputs = 0;
    for (const auto& report : reports())
        if (auto output = response<PutFileOutput>(report); output && output->transNode) {
            ++outputs;
            EXPECT_NE(output->transNode->taskID, "their-task");
            EXPECT_FALSE(output->transNode->file && output->transNode->file->parentID == "THEIR-ROOT");
        }
    EXPECT_GT(outputs, 0u);
    EXPECT_EQ(uploadRecords(), std::vector<std::string>{"their-task"});
}

// The sign-out and the next user's sign-on come as the upload is reported
// finished, before its own work after the upload: that work (the record's
// removal, the clean-up of old records, the retried deletions of failed
// tasks, the cache refresh) touches nothing of the next user's.
TEST_F(NDUserChangeTest, AnUploadsWorkAfterItsReportLeavesTheNextUserAlone) {
    auto before = manager->runningOperations();
    std::atomic<bool> changed{false};
    onReport = [&](const std::shared_ptr<FXDictionary>& report) {
        auto output = response<PutFileOutput>(report);
        if (!output || !output->transNode || !output->transNode->isSuccess || changed.exchange(true)) return;
        changeUser();
        recordUpload(write("old.bin", "old"), "old-task", "20000101000000");
        recordUpload(write("failed.bin", "failed"), "failed-task", "20990101000000", 10000);
    };
    auto sequence = manager->putFileError(put(write("window.bin", pattern(300))), nullptr);
    ASSERT_NE(sequence, 0u);
    ASSERT_TRUE(finish(sequence));
    ASSERT_TRUE(newOnesEnded(before));
    onReport = nullptr;
    ASSERT_TRUE(changed);
    EXPECT_EQ(uploadRecords(), (std::vector<std::string>{"failed-task", "old-task"}));
    EXPECT_EQ(servicePosts("delUploadTask"), 0u);
    expectEmpty("OrlentaSdkFileCache");
}

// The pictures listed by type, asked for before the sign-out and answered after.
TEST_F(NDUserChangeTest, AListingByTypeAnsweredForTheNextUserWritesNothing) {
    auto input = make<ListByTypeInput>();
    input->listType = 1;
    input->syncType = 1;
    input->endIndex = 19;
    ASSERT_NO_FATAL_FAILURE(acrossAUserChange("getContentInfosByType", [&] { return manager->listByTypeError(input, nullptr); }));
    expectEmpty("FileTypeViewCacheTable");
    expectEmpty("FileTypeRequestCacheTable");
    expectEmpty("OrlentaSdkFileCache");
    auto answer = response<ListByTypeOutput>(last());
    EXPECT_FALSE(operation(last())->isSuccess);
    EXPECT_TRUE(!answer || answer->fileNodes.empty()) << "nothing of the next user's cache is handed back";
}

// The whole folder tree, asked for before the sign-out and answered after:
// neither written into the next user's cache nor answered from it.
TEST_F(NDUserChangeTest, SubFoldersAnsweredForTheNextUserStayOutOfTheirCache) {
    auto root = cloud->disk().userCatalogOf(sandbox::CloudDiskModel::kRootPreset);
    auto input = make<ListSubDirInput>();
    input->catalogID = root;
    input->sync = true;
    auto before = manager->runningOperations();
    auto held = cloud->hold("getWholeCatalog");
    auto sequence = manager->listSubDirError(input, nullptr);
    ASSERT_NE(sequence, 0u);
    ASSERT_TRUE(fxtest::waitFor([&] { return held->caught(); }));
    changeUser();
    ASSERT_TRUE(db->insertFolderViewFolderCache(NDDatabaseTest::folder("THEIR-FOLDER", root, "Theirs")));
    held->release();
    ASSERT_TRUE(finish(sequence));
    ASSERT_TRUE(newOnesEnded(before));
    EXPECT_EQ(column(rows("SELECT catalogID FROM OrlentaSdkFolderCache"), "catalogID"), std::vector<std::string>{"THEIR-FOLDER"});
    EXPECT_FALSE(operation(last())->isSuccess);
    auto answer = response<ListSubDirOutput>(last());
    EXPECT_TRUE(!answer || answer->subFolders.empty());
}

// Folders made for the first user, one by the single request, two by the batch.
TEST_F(NDUserChangeTest, FoldersMadeForTheFirstUserStayOutOfTheNextUsersCache) {
    for (auto [paths, root] : {std::pair<std::vector<std::string>, const char*>{{"/Trips/"}, "creatCatalog"},
                               {{"/A/", "/B/"}, "creatMultiCatalog"}}) {
        SCOPED_TRACE(root);
        db->closeDatabase();
        db->openDatabase(user);
        auto home = NDDatabaseTest::folder(cloud->disk().userCatalogOf(sandbox::CloudDiskModel::kRootPreset), "", "/", true);
        ASSERT_TRUE(db->deleteAllFolderViewFolderCache() && db->insertFolderViewFolderCache(home));
        auto input = make<MkDirInput>();
        input->path = paths;
        ASSERT_NO_FATAL_FAILURE(acrossAUserChange(root, [&] { return manager->mkDirError(input, nullptr); }));
        expectEmpty("OrlentaSdkFolderCache");
        EXPECT_FALSE(operation(last())->isSuccess);
    }
}

// Listings answered for the next user: the whole tree filled from the disk's
// pages, and a preset folder whose ID is looked up first (the first user's catalog).
TEST_F(NDUserChangeTest, ListingsAnsweredForTheNextUserWriteNothing) {
    struct Case {
        const char* root;
        const char* path;
        bool wholeDisk;
    };
    for (auto c : {Case{"getDisk", "/", true}, Case{"multiGetCatalogFileInfos", "00019700101000000041/", false}}) {
        SCOPED_TRACE(c.root);
        db->closeDatabase();
        db->openDatabase(user);
        configure([&](NDConfigInfo& config) { config.orlenta_FileOprListDirSyncType = c.wholeDisk ? 1 : 0; });
        NDUtils::cleanFolderPresetCatalogIDCache();
        auto input = make<ListDirInput>();
        input->path = c.path;
        input->isForceSync = 1;
        ASSERT_NO_FATAL_FAILURE(acrossAUserChange(c.root, [&] {
            return c.wholeDisk ? manager->listDirExError(input, nullptr) : manager->listDirError(input, nullptr);
        }));
        for (const char* table : {"OrlentaSdkFolderPreset", "OrlentaSdkFolderCache", "OrlentaSdkFileCache", "OrlentaSdkConfig"})
            expectEmpty(table);
    }
}
