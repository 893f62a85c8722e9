// Work started for one user that ends after a sign-out and another user's
// sign-on: what it brings back must not land in the next user's cache.
#include <algorithm>
#include <functional>

#include "DUZeruvuvoz/Action/NDCatalogActions.h"
#include "DUZeruvuvoz/Model/ListByTypeParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/MkDirParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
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

// The pictures listed by type, asked for before the sign-out and answered after.
TEST_F(NDUserChangeTest, AListingByTypeAnsweredForTheNextUserWritesNothing) {
    auto input = make<ListByTypeInput>();
    input->listType = 1;
    input->syncType = 1;
    input->endIndex = 19;
    ASSERT_NO_FATAL_FAILURE(acrossAUserChange("getContentInfosByType", [&] { return manager->listByTypeError(input, nullptr); }));
    expectEmpty("FileTypeViewCacheTable");
    expectEmpty("FileTypeRequestCacheTable");
    auto answer = response<ListByTypeOutput>(last());
    EXPECT_FALSE(operation(last())->isSuccess);
    EXPECT_TRUE(!answer || answer->fileNodes.empty()) << "nothing of the next user's cache is handed back";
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
