// The path-based file API against the stand-in's disk and a test database:
// file information (cache and server batches), cached folder contents,
// deleting in batches, disk size and cache clearing.
#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "DUZeruvuvoz/Action/Catalog/GetFileInfoAction.h"
#include "DUZeruvuvoz/Action/Catalog/ListByTypeAction.h"
#include "DUZeruvuvoz/Action/NDCatalogActions.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/DeleteParam.h"
#include "DUZeruvuvoz/Model/ListSubDirParam.h"
#include "DUZeruvuvoz/Model/FileTypeOperationRecord.h"
#include "DUZeruvuvoz/Model/ListByTypeParam.h"
#include "DUZeruvuvoz/Model/SearchParam.h"
#include "DUZeruvuvoz/Model/RenameParam.h"
#include "DUZeruvuvoz/Model/MoveParam.h"
#include "DUZeruvuvoz/Model/CopyParam.h"
#include "DUZeruvuvoz/Model/MkDirParam.h"
#include "DUZeruvuvoz/Model/GetDiskSizeParam.h"
#include "DUZeruvuvoz/Model/GetFileInfoParam.h"
#include "DUZeruvuvoz/Model/ListSubDirContentParam.h"
#include "DUZeruvuvoz/Model/MultiGetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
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

// Starts each case from the cloud fixture with the root folder known, so a case can use root as a
// parent ID straight away.
class NDFileAPITest : public NDCloudServiceTest {
protected:
    void SetUp() override {
        NDCloudServiceTest::SetUp();
        knowTheRoot();
    }
    // Gives the number of IDs in each multiGetCatalogFileInfos request, in the order sent, and
    // skips other requests. It counts opening String tags, and stepping one character past each
    // hit keeps the search from finding the same tag again.
    std::vector<std::size_t> batchSizes() const {
        std::vector<std::size_t> out;
        for (const auto& r : service->requests()) {
            if (sandbox::CloudStandIn::rootOf(r.body) != "multiGetCatalogFileInfos") continue;
            std::size_t n = 0;
            for (auto at = r.body.find("<String>"); at != std::string::npos; at = r.body.find("<String>", at + 1)) ++n;
            out.push_back(n);
        }
        return out;
    }
};

}  // namespace

TEST_F(NDFileAPITest, FromTheServerInBatchesOfFifty) {
    std::vector<std::string> ids;
    // 120 entries do not divide evenly by 50, so the split has to be 50, 50 and a short batch of
    // 20.
    for (int i = 0; i < 120; ++i) ids.push_back(service->disk().addContent(root, "f" + std::to_string(i), 1, 5));
    auto input = make<GetFileInfoInput>();
    input->path = ids;
    auto callbacks = finished(manager->getFileInfoError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 3u);
    // processedCount adds up over the batches, while totalCount is the full 120 from the first
    // callback on. A caller can therefore show progress without summing anything.
    std::int64_t expected[] = {50, 100, 120};
    for (std::size_t i = 0; i < 3; ++i) {
        auto output = responseOf<GetFileInfoOutput>(callbacks[i]);
        ASSERT_TRUE(output);
        EXPECT_EQ(output->processedCount, expected[i]);
        EXPECT_EQ(output->totalCount, 120);
    }
    EXPECT_EQ(batchSizes(), (std::vector<std::size_t>{50, 50, 20}));
    // The last ID belongs to the short final batch, so finding it in the cache shows that the
    // remainder is stored too.
    auto cached = db->queryFolderViewFileCacheByContentID(ids[119]);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->name, "f119");
}

TEST_F(NDFileAPITest, RepliesAreWrittenToTheCaches) {
    // Rows that the reply must clear away: a folder with a file inside it, and a file whose entry
    // comes back under another ID.
    db->insertFolderViewFolderCache(folder("GONE", root, "gone"));
    db->insertFolderViewFileCache(file("INSIDE", "GONE", "in.jpg"));
    db->insertFolderViewFileCache(file("OLD", "P1", "old.jpg"));
    // Builds a reply entry without an upload time, which is what makes the check on createTime
    // below meaningful.
    auto content = [](const char* id, const char* name, const char* suffix) {
        auto c = std::make_shared<NDContentInfo>();
        c->contentID = id;
        c->contentName = name;
        c->contentSuffix = suffix;
        c->parentCatalogId = "P1";
        c->updateTime = "20240101000000";
        c->digest = "D";
        return c;
    };
    auto output = std::make_shared<MultiGetCatalogInfosOutput>();
    output->multiGetCatalogInfosRes = std::make_shared<MultiGetCatalogInfosRes>();
    // The entry arrives under the ID NEW, with proxyID naming the row OLD. That old row has to
    // leave the cache, or the file would still be listed in its former folder.
    auto moved = content("NEW", "old.jpg", "jpg");
    moved->moved = 1;
    moved->proxyID = "OLD";
    output->multiGetCatalogInfosRes->fileInfoList = {{content("R", "report", "pdf"), content("S", "report.pdf", "pdf"), moved}};
    // A tombstoned folder takes its cached contents with it: both GONE and the file INSIDE, which
    // is known only through its parentID, must disappear.
    auto gone = std::make_shared<CatalogInfo>();
    gone->catalogID = "GONE";
    gone->tombstoned = 1;
    output->multiGetCatalogInfosRes->catalogInfoList = {{gone}};
    // Calls the saving step directly, without a request. The result has three files and one
    // folder, so entries that lead to a deletion are reported as well.
    auto nodes = GetFileInfoAction::saveDataCacheToDB(FXWrap(output));
    ASSERT_EQ(nodes.size(), 4u) << "every entry is reported";
    // The suffix is added only where the name lacks it: "report" with "pdf" becomes "report.pdf",
    // and "report.pdf" with "pdf" stays as it is.
    EXPECT_EQ(nodes[0]->name, "report.pdf");
    EXPECT_EQ(nodes[1]->name, "report.pdf");
    auto cached = db->queryFolderViewFileCacheByContentID(std::string("R"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->name, "report.pdf");
    EXPECT_FALSE(cached->createTime->empty()) << "a missing upload time is the time of the reply";
    EXPECT_FALSE(db->queryFolderViewFileCacheByContentID(std::string("OLD"))) << "moved away from its cached folder";
    EXPECT_FALSE(db->queryFolderViewFolderCacheByCatalogID(std::string("GONE")));
    EXPECT_FALSE(db->queryFolderViewFileCacheByContentID(std::string("INSIDE")));
}

TEST_F(NDFileAPITest, ARefusedBatchEndsTheLookup) {
    auto input = make<GetFileInfoInput>();
    // An ID the service does not have. The refusal arrives as a single callback with the service's
    // code and without any response object, so a caller must check that the response is there
    // before reading it.
    input->path = {"F404"};
    auto callbacks = finished(manager->getFileInfoError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 1u);
    auto operation = callbacks[0]->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    EXPECT_EQ(operation->resultCode, "204009438");
    EXPECT_FALSE(callbacks[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
}

TEST_F(NDFileAPITest, FromTheCacheFilesFirst) {
    db->insertFolderViewFolderCache(folder("A", root, "a"));
    db->insertFolderViewFileCache(file("X", "A", "x.jpg"));
    db->insertFolderViewFileCache(file("Y", "A", "y.jpg"));
    auto input = make<GetFileInfoInput>();
    // Three ways to name an entry: a folder path with a closing slash, a file path and a bare ID.
    // A cached folder and the file's name in it are what the path /a/x.jpg is resolved through, so
    // the rows above must exist.
    input->path = {"/a/", "/a/x.jpg", "Y"};
    input->isFromCache = true;
    auto callbacks = finished(manager->getFileInfoError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 1u);
    auto output = responseOf<GetFileInfoOutput>(callbacks[0]);
    // Files come first in the order asked for, then folders, so A ends up last although it was
    // asked for first.
    EXPECT_EQ(ids(output->fileNodesArray), (std::vector<std::string>{"X", "Y", "A"}));
    EXPECT_EQ(output->totalCount, 3);
    EXPECT_TRUE(service->requests().empty());
}

TEST_F(NDFileAPITest, CachedFolderContents) {
    db->insertFolderViewFolderCache(folder("P", root, "p"));
    for (int i = 0; i < 3; ++i) db->insertFolderViewFolderCache(folder("K" + std::to_string(i), "P", "d" + std::to_string(i)));
    for (int i = 0; i < 10; ++i) db->insertFolderViewFileCache(file("F" + std::to_string(i), "P", "f" + std::to_string(i) + ".jpg", 1));
    // Has another content type than the one asked for below, so it must not show up in any window
    // or in the full list.
    db->insertFolderViewFileCache(file("DOC", "P", "z.txt", 5));
    struct Case {
        std::int64_t start, end, contain;
        // Folders and files form one sequence, folders first, and a window includes its start but
        // not its end. With K0 to K2 at 0 to 2, the window 0..5 ends with F1 at position 4, and
        // 5..10 begins with F2. Without folders, 0..2 is F0 and F1. A start beyond the end gives
        // an empty list, not an error.
        std::vector<std::string> ids;
    } cases[] = {{0, 5, 1, {"K0", "K1", "K2", "F0", "F1"}},
                 {5, 10, 1, {"F2", "F3", "F4", "F5", "F6"}},
                 {0, 2, 0, {"F0", "F1"}},
                 {10, 5, 1, {}}};
    for (const auto& c : cases) {
        auto input = make<ListSubDirContentInput>();
        input->path = "/p/";
        input->contentType = 1;
        input->containType = c.contain;
        input->startIndex = c.start;
        input->endIndex = c.end;
        auto callbacks = finished(manager->listSubDirContentError(input, nullptr));
        ASSERT_EQ(callbacks.size(), 1u);
        auto output = responseOf<ListSubDirContentOutput>(callbacks[0]);
        ASSERT_TRUE(output);
        EXPECT_EQ(ids(output->fileNodesArray), c.ids) << c.start << ".." << c.end;
        EXPECT_TRUE(output->isFirstLoad);
    }
    // With no indexes set, the whole sequence comes back: 3 folders and 10 files. The folder is
    // named here by its ID with a slash, not by its path.
    auto all = make<ListSubDirContentInput>();
    all->path = "P/";
    all->contentType = 1;
    all->containType = 1;
    auto callbacks = finished(manager->listSubDirContentError(all, nullptr));
    EXPECT_EQ(responseOf<ListSubDirContentOutput>(callbacks[0])->fileNodesArray.size(), 13u);
}

TEST_F(NDFileAPITest, DiskSizeAndClearing) {
    auto input = make<GetDiskSizeInput>();
    auto callbacks = finished(manager->getDiskSizeError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(responseOf<GetDiskSizeOutput>(callbacks[0])->diskSize, 20480);
    // A dropped reply differs from a refusal: the code is -1, yet a response object is present
    // with both sizes 0. The code must be read first, or a lost connection looks like an empty
    // disk.
    service->script("getDiskInfo", Scripted::drop());
    callbacks = finished(manager->getDiskSizeError(input, nullptr));
    auto operation = callbacks[0]->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    EXPECT_EQ(operation->resultCode, "-1");
    EXPECT_EQ(responseOf<GetDiskSizeOutput>(callbacks[0])->diskSize, 0);
    EXPECT_EQ(responseOf<GetDiskSizeOutput>(callbacks[0])->freeDiskSize, 0);

    db->insertFolderViewFolderCache(folder("A", root, "a"));
    db->insertFolderViewFileCache(file("X", "A", "x.jpg"));
    // Preset folders are kept in a table of their own. Clearing the cache empties the folder and
    // file tables but must leave this row in place.
    auto preset = std::make_shared<CatalogInfo>();
    preset->catalogID = "MYPHOTO";
    db->insertFolderPresetCatalogInfo(std::string("00019700101000000043"), preset);
    finished(manager->emptyCacheError(make<GetDiskSizeInput>(), nullptr));
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkFolderCache").empty());
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkFileCache").empty());
    EXPECT_EQ(rows("SELECT * FROM OrlentaSdkFolderPreset").size(), 1u);
}

TEST_F(NDFileAPITest, DeletingGoesToTheVirtualFolderInBatchesOfTwoHundred) {
    // 100 folders followed by 350 files make 450 paths, and each also gets a cached row, through
    // which its path leads to the ID that is sent.
    auto input = make<DeleteInput>();
    for (int i = 0; i < 100; ++i) {
        auto name = "d" + std::to_string(i);
        db->insertFolderViewFolderCache(folder(service->disk().addCatalog(root, name), root, name));
        input->path.push_back("/" + name + "/");
    }
    for (int i = 0; i < 350; ++i) {
        auto name = "f" + std::to_string(i) + ".jpg";
        db->insertFolderViewFileCache(file(service->disk().addContent(root, name, 1, 1), root, name));
        input->path.push_back("/" + name);
    }
    auto callbacks = finished(manager->deleteDirError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 3u);
    // Counts add up over the batches: 200, then 400, then 450 after the last 50.
    std::int64_t expected[] = {200, 400, 450};
    for (std::size_t i = 0; i < 3; ++i) {
        auto output = responseOf<DeleteOutput>(callbacks[i]);
        ASSERT_TRUE(output);
        EXPECT_EQ(output->processedCount, expected[i]);
        EXPECT_EQ(output->totalCount, 450);
    }
    EXPECT_EQ(responseOf<DeleteOutput>(callbacks[0])->fileNodeArray.size(), 200u);
    std::vector<std::pair<std::size_t, std::size_t>> batches;
    for (const auto& r : service->requests()) {
        if (sandbox::CloudStandIn::rootOf(r.body) != "mgtVirDirInfo") continue;
        EXPECT_NE(r.body.find("<virCatalogID>00019700101000000054</virCatalogID>"), std::string::npos);
        EXPECT_NE(r.body.find("<opr>2</opr>"), std::string::npos);
        // The search text includes the opening bracket, so the virCatalogID tag in the same body
        // is not counted as a folder.
        std::size_t catalogs = 0, contents = 0;
        for (auto at = r.body.find("<catalogID>"); at != std::string::npos; at = r.body.find("<catalogID>", at + 1)) ++catalogs;
        for (auto at = r.body.find("<contentID>"); at != std::string::npos; at = r.body.find("<contentID>", at + 1)) ++contents;
        batches.emplace_back(catalogs, contents);
    }
    // A batch may mix both kinds: the first 200 paths hold all 100 folders and 100 files, which
    // leaves 250 files for a batch of 200 and one of 50.
    EXPECT_EQ(batches, (std::vector<std::pair<std::size_t, std::size_t>>{{100, 100}, {0, 200}, {0, 50}}));
    // Accepted deletions must also remove the cached rows; otherwise deleted entries would still
    // be listed from the cache.
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkFolderCache").empty());
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkFileCache").empty()) << platform::Value(rows("SELECT * FROM OrlentaSdkFileCache")).dump();
}

TEST_F(NDFileAPITest, ARefusedBatchIsReportedBeforeTheNextOne) {
    auto input = make<DeleteInput>();
    // IDs with a closing slash are taken as folders without needing cached rows. 250 of them make
    // two batches, 200 and 50, and the refusal of the first does not hold back the second.
    for (int i = 0; i < 250; ++i) input->path.push_back("K" + std::to_string(i) + "/");
    // Unknown to the service: the first batch is refused, the second accepted as a refusal too (last batch).
    auto callbacks = finished(manager->deleteDirError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 2u);
    for (const auto& c : callbacks) {
        EXPECT_FALSE(c->containsKey(ND_COMPONET_KEY_RESPONSE_INFO)) << "a refusal is never reported as success";
        EXPECT_EQ(c->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO)->resultCode, "204009406");
    }
}

TEST_F(NDFileAPITest, MakingOneFolderUsesTheSingleRequest) {
    // The path /Trips/ names its parent only as the root, so the root needs a cached row for the
    // parent's ID to be found.
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    auto input = make<MkDirInput>();
    input->path = {"/Trips/"};
    auto callbacks = finished(manager->mkDirError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 1u);
    auto output = responseOf<MkDirOutput>(callbacks[0]);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->processedCount, 1);
    EXPECT_EQ(output->totalCount, 1);
    ASSERT_EQ(output->fileNodesArray.size(), 1u);
    auto made = output->fileNodesArray[0];
    EXPECT_EQ(made->parentID, root) << "read from parentCatalogId";
    // A single path takes the request for one folder instead of the batch one, and its reply names
    // the parent in another field; hence the check on parentID above.
    EXPECT_EQ(requestsOf("creatCatalog"), 1u);
    ASSERT_TRUE(db->queryFolderViewFolderCacheByCatalogID(made->fileNodeID));
}

TEST_F(NDFileAPITest, MakingManyFoldersGoesInBatchesOfFifty) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    auto input = make<MkDirInput>();
    for (int i = 0; i < 120; ++i) input->path.push_back("/m" + std::to_string(i) + "/");
    // The mode decides how the cache catches up after folders are made: 0 sends neither of the two
    // follow-up requests checked below, 1 asks for the new entries and 2 runs a directory sync.
    // The callbacks must be the same in all three.
    for (std::int64_t mode : {0, 1, 2}) {
        auto config = NDUtils::getConfigInfo();
        config->orlenta_SyncCacheOperation = mode;
        NDUtils::saveConfigInfo(config);
        // Each mode starts over. The disk is reset because the same names are created again, the
        // root row is put back after the folder cache was emptied, and the request log is cleared
        // so that the counts belong to one mode.
        service->disk().reset();
        db->deleteAllFolderViewFolderCache();
        db->insertFolderViewFolderCache(folder(root, "", "/", true));
        service->clearRequests();
        auto callbacks = finished(manager->mkDirError(input, nullptr));
        ASSERT_EQ(callbacks.size(), 3u) << "mode " << mode;
        std::int64_t expected[] = {50, 100, 120};
        for (std::size_t i = 0; i < 3; ++i) {
            auto output = responseOf<MkDirOutput>(callbacks[i]);
            ASSERT_TRUE(output) << "mode " << mode;
            EXPECT_EQ(output->processedCount, expected[i]);
            EXPECT_EQ(output->totalCount, 120);
        }
        EXPECT_EQ(responseOf<MkDirOutput>(callbacks[0])->fileNodesArray.size(), 50u) << "mode " << mode;
        EXPECT_EQ(requestsOf("creatMultiCatalog"), 3u);
        // Comparing the two conditions also proves the opposite case: the request must be absent
        // in the other modes, not merely present in this one.
        EXPECT_EQ(requestsOf("multiGetCatalogFileInfos") > 0, mode == 1) << "mode " << mode;
        EXPECT_EQ(requestsOf("syncDirFileInfo") > 0, mode == 2) << "mode " << mode;
    }
}

TEST_F(NDFileAPITest, CopyingGoesInBatchesOfOneKindAndMarksTheDestinationStale) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    auto destination = service->disk().addCatalog(root, "dest");
    auto dest = folder(destination, root, "dest");
    // A current stamp marks the destination as just listed. Without it, the empty stamp at the end
    // would prove nothing.
    dest->localUpdateTime = NDUtils::getcurrentDateStr();
    db->insertFolderViewFolderCache(dest);
    auto input = make<CopyInput>();
    input->destPath = "/dest/";
    for (int i = 0; i < 120; ++i) {
        auto name = "c" + std::to_string(i);
        db->insertFolderViewFolderCache(folder(service->disk().addCatalog(root, name), root, name));
        input->sourcePath.push_back("/" + name + "/");
    }
    for (int i = 0; i < 30; ++i) {
        auto name = "p" + std::to_string(i) + ".jpg";
        db->insertFolderViewFileCache(file(service->disk().addContent(root, name, 1, 1), root, name));
        input->sourcePath.push_back("/" + name);
    }
    auto callbacks = finished(manager->copyError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 4u);
    // Folders and files are not mixed in a request: 120 folders make 50, 50 and 20, and the 30
    // files go separately. Filling the third batch up with files would give three callbacks
    // instead of four.
    std::int64_t expected[] = {50, 100, 120, 150};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(responseOf<CopyOutput>(callbacks[i])->processedCount, expected[i]);
    EXPECT_EQ(requestsOf("copyContentCatalog"), 4u);
    // The copies are new entries in the destination, so its stamp must be gone, whether the field
    // is unset or empty.
    auto row = db->queryFolderViewFolderCacheByCatalogID(destination);
    EXPECT_TRUE(!row->localUpdateTime || row->localUpdateTime->empty()) << "the next listing asks the server";
}

TEST_F(NDFileAPITest, MovingRewritesTheMovedRows) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    auto destination = service->disk().addCatalog(root, "dest");
    db->insertFolderViewFolderCache(folder(destination, root, "dest"));
    auto input = make<MoveInput>();
    input->destPath = "/dest/";
    // 150 folders and 100 files against a limit of 200. The first callback reports 200 and not
    // 150, so moving, unlike copying, fills a batch with both kinds.
    for (int i = 0; i < 150; ++i) {
        auto name = "m" + std::to_string(i);
        db->insertFolderViewFolderCache(folder(service->disk().addCatalog(root, name), root, name));
        input->sourcePath.push_back("/" + name + "/");
    }
    std::string movedFile;
    for (int i = 0; i < 100; ++i) {
        auto name = "q" + std::to_string(i) + ".jpg";
        auto id = service->disk().addContent(root, name, 1, 1);
        // The first file is number 151 in the list, which puts it in the mixed batch together with
        // the folders.
        if (i == 0) movedFile = id;
        db->insertFolderViewFileCache(file(id, root, name));
        input->sourcePath.push_back("/" + name);
    }
    auto callbacks = finished(manager->moveError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 2u);
    EXPECT_EQ(responseOf<MoveOutput>(callbacks[0])->processedCount, 200);
    EXPECT_EQ(responseOf<MoveOutput>(callbacks[1])->processedCount, 250);
    EXPECT_EQ(responseOf<MoveOutput>(callbacks[0])->fileNodeArray.size(), 200u);
    // The row is found under the same ID, so moving rewrites it in place: the new parentID and an
    // empty digest. The disk is compared as well, to show that cache and service agree.
    auto row = db->queryFolderViewFileCacheByContentID(movedFile);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->parentID, destination);
    EXPECT_EQ(row->digest, "");
    EXPECT_EQ(service->disk().content(movedFile)->parentID, destination);
}

TEST_F(NDFileAPITest, RenamingSendsFoldersFirstOneAtATime) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    auto a = service->disk().addCatalog(root, "a");
    auto b = service->disk().addCatalog(root, "b");
    auto x = service->disk().addContent(a, "x.jpg", 1, 1);
    db->insertFolderViewFolderCache(folder(a, root, "a"));
    db->insertFolderViewFolderCache(folder(b, root, "b"));
    db->insertFolderViewFileCache(file(x, a, "x.jpg"));
    // The disk keeps its state between modes, unlike in the case of making folders, so each round
    // adds its mode to the names to ask for a real change.
    for (std::int64_t mode : {0, 1, 2}) {
        auto config = NDUtils::getConfigInfo();
        config->orlenta_SyncCacheOperation = mode;
        NDUtils::saveConfigInfo(config);
        service->clearRequests();
        auto input = make<RenameInput>();
        auto suffix = std::to_string(mode);
        // Folder, file, folder, given by ID because IDs stay valid after the renames of the
        // previous round. The new names are paired by position and must stay with their entries
        // when the sending order changes.
        input->originalPath = {a + "/", x, b + "/"};
        input->name = {"a" + suffix, "y" + suffix + ".jpg", "b" + suffix};
        auto callbacks = finished(manager->renameError(input, nullptr));
        ASSERT_EQ(callbacks.size(), 3u) << "mode " << mode;
        for (std::int64_t i = 0; i < 3; ++i) {
            auto output = responseOf<RenameOutput>(callbacks[static_cast<std::size_t>(i)]);
            ASSERT_TRUE(output) << "mode " << mode;
            EXPECT_EQ(output->processedCount, i + 1);
            EXPECT_EQ(output->totalCount, 3);
        }
        std::vector<std::string> order;
        for (const auto& r : service->requests()) {
            auto rootName = sandbox::CloudStandIn::rootOf(r.body);
            if (rootName == "updateCatalogInfo" || rootName == "updateContentInfo") order.push_back(*rootName);
        }
        // Both folders go before the file although the file was second in the list, and every
        // entry has a request of its own. This is why there are three callbacks with the counts 1,
        // 2 and 3.
        EXPECT_EQ(order, (std::vector<std::string>{"updateCatalogInfo", "updateCatalogInfo", "updateContentInfo"}));
        EXPECT_EQ(service->disk().catalog(a)->name, "a" + suffix);
        EXPECT_EQ(service->disk().content(x)->name, "y" + suffix + ".jpg");
        // The cached name is checked only for modes 0 and 1; for mode 2 the case relies on the
        // disk alone.
        if (mode != 2) {
            EXPECT_EQ(db->queryFolderViewFolderCacheByCatalogID(a)->name, "a" + suffix);
        }
    }
}

TEST_F(NDFileAPITest, ARefusedFolderRenameIsReportedAndTheNextGoes) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    auto b = service->disk().addCatalog(root, "b");
    auto input = make<RenameInput>();
    // The first folder does not exist on the service, the second does, so the case shows that one
    // refusal does not end the run.
    input->originalPath = {"C404/", b + "/"};
    input->name = {"n1", "n2"};
    auto callbacks = finished(manager->renameError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 2u);
    EXPECT_FALSE(callbacks[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    EXPECT_EQ(operationOf(callbacks[0])->resultCode, "204009406");
    // The count is 2 although only one rename succeeded: a refused entry is counted as processed
    // too.
    EXPECT_EQ(responseOf<RenameOutput>(callbacks[1])->processedCount, 2);
    EXPECT_EQ(service->disk().catalog(b)->name, "n2");
}

TEST_F(NDFileAPITest, SearchingByTypePagesOnWhenAskedForEverything) {
    for (int i = 0; i < 5; ++i) service->disk().addContent(root, "s" + std::to_string(i) + ".jpg", 1, 1);
    auto input = make<SearchInput>();
    input->searchType = 1;
    input->path = "/";
    // Indexes from 0 are sent as numbers from 1, so 0..0 asks for exactly one picture. That range
    // is complete after one page, even though more pictures match.
    input->startIndex = 0;
    input->endIndex = 0;
    auto callbacks = finished(manager->searchError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 1u);
    auto first = service->requests().back().body;
    EXPECT_NE(first.find("<startNumber>1</startNumber><endNumber>1</endNumber>"), std::string::npos) << first;

    service->clearRequests();
    // Two entries a page force several requests for the six pictures: the five added above and one
    // that was already on the disk.
    service->disk().setPageSize(2);
    // A start of -1 asks for everything. The first request carries -1 and 49 unchanged, and the
    // search then goes on until the total is reached.
    input->startIndex = -1;
    input->endIndex = 49;
    input->orderType = 6;
    callbacks = finished(manager->searchError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 3u) << "six pictures, two a page";
    std::int64_t expected[] = {2, 4, 6};
    for (std::size_t i = 0; i < 3; ++i) {
        auto output = responseOf<SearchOutput>(callbacks[i]);
        ASSERT_TRUE(output);
        EXPECT_EQ(output->processedCount, expected[i]);
        EXPECT_EQ(output->totalCount, 6);
    }
    auto requests = service->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(requests[0].body.find("<contentSortType>3</contentSortType><sortDirection>0</sortDirection>"),
              std::string::npos);
    EXPECT_NE(requests[0].body.find("<startNumber>-1</startNumber><endNumber>49</endNumber>"), std::string::npos);
    // The next range follows from what arrived, not from the 49 that was asked for: two pictures
    // were received, so it continues with 3 to 4.
    EXPECT_NE(requests[1].body.find("<startNumber>3</startNumber><endNumber>4</endNumber>"), std::string::npos);
    EXPECT_TRUE(db->queryFolderViewFileCacheByContentID(responseOf<SearchOutput>(callbacks[2])->fileNodeArray[0]->fileNodeID))
        << "results are cached";
}

TEST_F(NDFileAPITest, SearchingByKeyAndUnknownTypes) {
    db->insertFolderViewFolderCache(folder(root, "", "/", true));
    auto input = make<SearchInput>();
    input->searchType = 101;
    input->path = "/";
    input->query = "beach";
    // The range 1..10 is sent as it stands in a search by key, whereas the search by type adds one
    // to its indexes.
    input->startIndex = 1;
    input->endIndex = 10;
    auto callbacks = finished(manager->searchError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 1u);
    auto output = responseOf<SearchOutput>(callbacks[0]);
    ASSERT_TRUE(output);
    ASSERT_EQ(output->fileNodeArray.size(), 1u);
    EXPECT_EQ(output->fileNodeArray[0]->name, "beach.jpg");
    auto body = service->requests().back().body;
    EXPECT_NE(body.find("<depth>-1</depth>"), std::string::npos);
    EXPECT_NE(body.find("<orderField>1</orderField><startNum>1</startNum><endNum>10</endNum>"), std::string::npos);

    // The type is checked before the search can go anywhere, but the caller still gets a callback
    // with a failed operation and is not left waiting.
    input->searchType = 7;
    callbacks = finished(manager->searchError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 1u) << "an unknown search type ends with one failure callback";
    EXPECT_FALSE(operationOf(callbacks[0])->isSuccess);
}

TEST_F(NDFileAPITest, ListingByTypeAnswersFromTheTableAndRefreshesWhenDue) {
    // A row that the service does not have. It tells the two sources apart: an answer with OLD
    // comes from the table, one without it from the refreshed list.
    auto stale = std::make_shared<FileNode>();
    stale->isFile = true;
    stale->fileNodeID = "OLD";
    stale->name = "old.jpg";
    stale->parentID = "P";
    stale->type = 1;
    stale->updateTime = stale->createTime = "20240101000000";
    stale->digest = "D";
    db->insertFileTypeViewCacheList({stale});
    auto record = std::make_shared<FileTypeOperationRecord>();
    record->contentType = 1;
    // The record's age decides whether a refresh is due. Here 30 seconds still count as fresh and
    // 90 seconds further down do not, so the limit lies between the two.
    record->localUpdateTime = utcSecondsAgo(30);
    db->insertFileTypeRequestCache(record);

    auto input = make<ListByTypeInput>();
    input->listType = 1;
    input->syncType = 2;
    auto callbacks = finished(manager->listByTypeError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 1u) << "fresh: the table alone";
    EXPECT_EQ(ids(responseOf<ListByTypeOutput>(callbacks[0])->fileNodes), std::vector<std::string>{"OLD"});
    // With syncType 0 and a fresh table there is no callback at all, so a caller must not wait for
    // one.
    input->syncType = 0;
    EXPECT_TRUE(finished(manager->listByTypeError(input, nullptr)).empty()) << "fresh and nothing asked: no callback";

    record->localUpdateTime = utcSecondsAgo(90);
    db->updateFileTypeRequestCache(record);
    input->syncType = 2;
    callbacks = finished(manager->listByTypeError(input, nullptr));
    // The stored rows are delivered first and the refreshed list follows in a second callback, so
    // the receiver has to replace what it showed instead of adding to it.
    ASSERT_EQ(callbacks.size(), 2u) << "the table, then the refreshed list";
    auto refreshed = responseOf<ListByTypeOutput>(callbacks[1]);
    ASSERT_TRUE(refreshed);
    ASSERT_EQ(refreshed->fileNodes.size(), 1u) << "the first page replaces the type's rows";
    EXPECT_EQ(refreshed->fileNodes[0]->name, "beach.jpg");
    auto after = db->queryFileTypeRequestCacheByContentType(1);
    // The marker of a request under way has to be 0 again once the refresh has finished.
    EXPECT_EQ(after->lastRequest, 0);
    auto body = service->requests().back().body;
    EXPECT_NE(body.find("<startNumber>1</startNumber><endNumber>80</endNumber>"), std::string::npos) << body;
}

namespace {
// The shared action lives as long as the process; this one can be let go.
class ReleasableListByType : public ListByTypeAction {
public:
    // Being public, it lets make_shared build an instance whose only owner is the test.
    ReleasableListByType() = default;
};
}  // namespace

TEST_F(NDFileAPITest, ReleasingTheListingActionCancelsItsSearch) {
    auto action = std::make_shared<ReleasableListByType>();
    auto input = make<SearchInput>();
    input->searchType = 1;
    input->startIndex = 0;
    input->endIndex = 19;
    // The input outlives the reset below, so it must not keep its target alive; if it did, the
    // action would never be released and the search would go on.
    input->callbackTarget = action;
    input->callbackSelector = "searchCallbackSelector:";
    auto sequence = manager->searchError(input, nullptr);
    ASSERT_NE(sequence, 0u);
    // The search must still be running at this point, or the check after the release would pass
    // without any cancelling.
    ASSERT_TRUE(manager->isOperationStillRunning(sequence));
    action.reset();
    EXPECT_FALSE(manager->isOperationStillRunning(sequence)) << "nothing is left to take the answer";
}

TEST_F(NDFileAPITest, SubFoldersFromTheCacheOrAfterTheWholeTree) {
    auto input = make<ListSubDirInput>();
    // Without sync the answer comes from the cache alone. An empty cache gives an empty list in
    // one callback, not an error and not a request for the missing folders.
    input->catalogID = root;
    auto callbacks = finished(manager->listSubDirError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_TRUE(responseOf<ListSubDirOutput>(callbacks[0])->subFolders.empty()) << "nothing cached yet";
    // With sync the answer waits until the tree has been fetched, so there is still one callback,
    // and it lists only the direct children of the root.
    input->sync = true;
    callbacks = finished(manager->listSubDirError(input, nullptr));
    ASSERT_EQ(callbacks.size(), 1u);
    auto folders = responseOf<ListSubDirOutput>(callbacks[0])->subFolders;
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0]->name, "Phone Folder");
    auto phone = service->disk().userCatalogOf("00019700101000000041");
    // The four folders one level further down are not part of the answer, yet they have been
    // cached, so a later listing of the phone folder finds them without sync.
    EXPECT_EQ(db->queryFolderViewFolderCacheByParentCatalogID(phone).size(), 4u) << "the whole tree is saved";
}
