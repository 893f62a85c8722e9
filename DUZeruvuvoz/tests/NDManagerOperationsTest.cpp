#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CopyContentCatalogParam.h"
#include "DUZeruvuvoz/Model/CopyParam.h"
#include "DUZeruvuvoz/Model/CreatCatalogParam.h"
#include "DUZeruvuvoz/Model/CreatMultiCatalogParam.h"
#include "DUZeruvuvoz/Model/DelCatalogContentParam.h"
#include "DUZeruvuvoz/Model/GetAllContentInfosBySuffixParam.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/MgtVirDirInfoParam.h"
#include "DUZeruvuvoz/Model/MkDirParam.h"
#include "DUZeruvuvoz/Model/MoveContentCatalogParam.h"
#include "DUZeruvuvoz/Model/MoveParam.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/Model/UpdateContentInfoParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/tests/NDActionStandIns.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "DUZeruvuvoz/tests/NDTestTexts.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"

namespace {

// A stand-in step that keeps its session and calls back; N 0 stands in for
// the preset-ID stage, N 1 for the main action.
template <int N>
class RecorderT : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(RecorderT)
    std::mutex lock;
    std::vector<std::shared_ptr<NDOperationSession>> sessions;
    std::atomic<int> presetRuns{0};
    std::string presetCode = "0";

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& base) override {
        auto session = std::static_pointer_cast<NDOperationSession>(base);
        bool preset = N == 0;
        if (preset) ++presetRuns;
        {
            std::lock_guard l(lock);
            if (!preset) sessions.push_back(session);
        }
        auto op = NDManagerOperation::operationWithTypeAndSequence(preset ? 54 : 99, session->mainOpSequence());
        op->isSuccess = true;
        op->resultCode = preset ? presetCode : "0";
        session->currentOperation = op;
        auto dict = FXDictionary::dictionary();
        dict->setObjectForKey(FXWrap(op), ND_COMPONET_KEY_OPERATION_INFO);
        dict->setObjectForKey(FXWrap(std::make_shared<FileNode>()), ND_COMPONET_KEY_RESPONSE_INFO);
        session->performCallback(FXWrap(dict));
        if (*op->resultCode == "0")
            hostManager()->actionExecuteSuccess(session);
        else
            hostManager()->actionExecuteFailWithError(session, platform::Error{"GetUserPresetIDAction", 9400, ""});
    }
    std::size_t count() {
        std::lock_guard l(lock);
        return sessions.size();
    }
    std::shared_ptr<NDOperationSession> last() {
        std::lock_guard l(lock);
        return sessions.empty() ? nullptr : sessions.back();
    }
    // Operations started together run on several workers, in no set order:
    // the session that was handed this input.
    template <class Key, class Input>
    std::shared_ptr<NDOperationSession> of(Key key, const std::shared_ptr<Input>& input) {
        std::lock_guard l(lock);
        for (const auto& s : sessions)
            if (s->record(key) == input) return s;
        return nullptr;
    }

protected:
    RecorderT() = default;
};
using Recorder = RecorderT<1>;
using PresetRecorder = RecorderT<0>;

class NDManagerOperationsTest : public NDDatabaseTest {
protected:
    void SetUp() override {
        NDDatabaseTest::SetUp();
        manager = NDManager::shareInstance();
        if (!manager->isRegisteredToCenter()) manager->registerToManagerCenter();
        standIns.put("GetUserPresetIDAction", [] { return PresetRecorder::defaultInstance(); });
        for (const char* name : {"ListDirAction", "ListDirExAction", "CopyAction", "MoveAction",
                                 "DelCatalogContentAction", "CopyContentCatalogAction", "GetAllContentInfosBySuffixAction",
                                 "CreatMultiCatalogAction", "MoveContentCatalogAction", "MkDirAction"})
            standIns.put(name, [] { return Recorder::defaultInstance(); });
        recorder = Recorder::defaultInstance();
        preset = PresetRecorder::defaultInstance();
        preset->presetRuns = 0;
        preset->presetCode = "0";
        {
            std::lock_guard l(recorder->lock);
            recorder->sessions.clear();
        }
        auto config = NDUtils::getConfigInfo();
        config->strUserID = "13800000000";
        config->setStrNdUserRootid("ROOT");
        NDUtils::saveConfigInfo(config);
    }
    void TearDown() override {
        NDUtils::releaseConfigInfo();
        NDDatabaseTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> make() {
        auto input = std::make_shared<T>();
        input->callbackTarget = target;
        input->callbackSelector = "callback:";
        return input;
    }
    std::size_t callbacks() {
        std::lock_guard l(callbackLock);
        return received.size();
    }

    NDActionStandIns standIns;
    std::shared_ptr<NDManager> manager;
    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<PresetRecorder> preset;
    std::mutex callbackLock;
    std::vector<std::shared_ptr<FXDictionary>> received;
    std::shared_ptr<FXBlockTarget> target = FXBlockTarget::targetWithSelector("callback:", [this](const FXId& d) {
        std::lock_guard l(callbackLock);
        received.push_back(FXDictionaryOf(d));
    });
};

using ndtest::utcSecondsAgo;

}  // namespace

TEST_F(NDManagerOperationsTest, CatalogOperationsRefuseBadInput) {
    platform::Error error;
    auto del = make<DelCatalogContentInput>();
    del->ownerMSISDN = "138";
    del->catalogIDs.assign(200, "c");
    del->contentIDs.assign(200, "f");
    del->contentURLs.assign(200, "u");
    EXPECT_NE(manager->delCatalogContentError(del, &error), 0u);
    del->contentIDs.assign(201, "f");
    EXPECT_EQ(manager->delCatalogContentError(del, &error), 0u);
    EXPECT_EQ(error, (platform::Error{"NIMBRAErrorDomain", 6, ""}));
    auto none = make<DelCatalogContentInput>();
    none->ownerMSISDN = "138";
    EXPECT_EQ(manager->delCatalogContentError(none, nullptr), 0u);

    auto suffix = make<GetAllContentInfosBySuffixInput>();
    suffix->msisdn = "138";
    EXPECT_NE(manager->getAllContentInfosBySuffixError(suffix, nullptr), 0u) << "no suffix text";
    std::string thirty = "s";
    for (int i = 1; i < 30; ++i) thirty += "|s";
    suffix->contentSuffix = thirty;
    EXPECT_NE(manager->getAllContentInfosBySuffixError(suffix, nullptr), 0u);
    suffix->contentSuffix = thirty + "|s";
    EXPECT_EQ(manager->getAllContentInfosBySuffixError(suffix, nullptr), 0u);

    auto multi = make<CreatMultiCatalogInput>();
    multi->creatMultiCatalogReq = std::make_shared<CreatMultiCatalogReq>();
    multi->creatMultiCatalogReq->account = "138";
    auto entry = std::make_shared<NewCtlg>();
    entry->childCtlgNmLst = {"good", "bad:name"};
    multi->creatMultiCatalogReq->newctlgLst = {entry};
    EXPECT_EQ(manager->creatMultiCatalogError(multi, &error), 0u);

    auto create = make<CreatCatalogInput>();
    create->parentcatalogID = "p";
    create->ownerMSISDN = "138";
    create->newcatalogName = "a/b";
    NDTraceTail trace;
    EXPECT_EQ(manager->creatCatalogError(create, nullptr), 0u);
    EXPECT_TRUE(trace.contains("IllegalInputParam!"));
    auto rename = make<UpdateContentInfoInput>();
    rename->msisdn = "138";
    rename->contentID = "c";
    rename->contentName = "a|b";
    NDTraceTail silent;
    EXPECT_EQ(manager->updateContentInfoError(rename, nullptr), 0u);
    EXPECT_FALSE(silent.contains("IllegalInputParam!"));

    auto vir = make<MgtVirDirInfoInput>();
    vir->mgtVirDirInfoReq = std::make_shared<MgtVirDirInfoReq>();
    vir->mgtVirDirInfoReq->account = "138";
    vir->mgtVirDirInfoReq->virCatalogID = "v";
    EXPECT_EQ(manager->mgtVirDirInfoError(vir, nullptr), 0u);
    EXPECT_TRUE(fxtest::waitFor([&] { return recorder->count() == 3 && callbacks() == 3; }))
        << "only the three started operations run and call back";
}

TEST_F(NDManagerOperationsTest, CopyAndMoveSendEachIDOnceInOrder) {
    auto copy = make<CopyContentCatalogInput>();
    copy->msisdn = "138";
    copy->newcatalogID = "dest";
    copy->catalogInfoList = {"B", "A", "B"};
    ASSERT_NE(manager->copyContentCatalogError(copy, nullptr), 0u);
    EXPECT_EQ(copy->catalogInfoList, (std::vector<std::string>{"A", "B"}));
    auto emptyCopy = make<CopyContentCatalogInput>();
    emptyCopy->msisdn = "138";
    emptyCopy->newcatalogID = "dest";
    EXPECT_NE(manager->copyContentCatalogError(emptyCopy, nullptr), 0u) << "the copy does not check its lists";
    auto move = make<MoveContentCatalogInput>();
    move->msisdn = "138";
    move->newcatalogID = "dest";
    EXPECT_EQ(manager->moveContentCatalogError(move, nullptr), 0u);

    platform::Error error;
    auto byPath = make<MoveInput>();
    byPath->sourcePath = {"X/"};
    byPath->destPath = "X/";
    EXPECT_EQ(manager->moveError(byPath, &error), 0u);
    EXPECT_EQ(error.code, 6);
    auto copyPath = make<CopyInput>();
    copyPath->sourcePath = {"X/"};
    copyPath->destPath = "X/";
    EXPECT_EQ(manager->copyError(copyPath, &error), 0u);
    EXPECT_EQ(error.code, 8);
    ASSERT_TRUE(db->insertFolderViewFolderCache(folder("D", "ROOT", "dest")));
    copyPath->sourcePath = {"b-file", "a-file", "CAT/", "b-file"};
    copyPath->destPath = "/dest/";
    ASSERT_NE(manager->copyError(copyPath, &error), 0u);
    ASSERT_TRUE(fxtest::waitFor([&] { return recorder->count() == 3 && callbacks() == 3; }));
    auto session = recorder->of(ndkey::cpyInput, copyPath);
    ASSERT_TRUE(session);
    auto request = session->record(ndkey::cpyContentCatalogInput);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->contentInfoList, (std::vector<std::string>{"a-file", "b-file"}));
    EXPECT_EQ(request->catalogInfoList, std::vector<std::string>{"CAT"});
    EXPECT_EQ(request->newcatalogID, "D");
    EXPECT_EQ(request->msisdn, "13800000000");
}

TEST_F(NDManagerOperationsTest, TheListingWindow) {
    struct Case {
        std::int64_t start, end;
        bool started;
    } cases[] = {{3, 3, false}, {5, 4, false}, {0, 0, true}, {-1, -1, true}, {0, 20, true}};
    for (const auto& c : cases) {
        auto input = make<ListDirInput>();
        input->path = "/";
        input->startIndex = c.start;
        input->endIndex = c.end;
        input->isForceSync = 2;
        platform::Error error;
        EXPECT_EQ(manager->listDirError(input, &error) != 0, c.started) << c.start << " " << c.end;
        if (!c.started) {
            EXPECT_EQ(error.code, 6);
        }
    }
    for (const char* path : {"/a.jpg", "content-id", ""}) {
        auto input = make<ListDirInput>();
        input->path = std::string(path);
        EXPECT_EQ(manager->listDirError(input, nullptr), 0u) << path;
    }
    EXPECT_TRUE(fxtest::waitFor([&] { return callbacks() == 3; })) << "the three started listings end";
}

TEST_F(NDManagerOperationsTest, AFreshCacheAnswersTheListingWithoutTheServer) {
    auto listed = folder("F", "ROOT", "listed");
    listed->syncToken = "77";
    ASSERT_TRUE(db->insertFolderViewFolderCache(listed));
    struct Case {
        int age;
        int isForceSync;
        bool askServer;
    };
    // Ages against the wall clock: the fresh one stays well inside the 60 s
    // (a loaded machine takes seconds between the write and the check); a
    // stale one only gets older.
    const Case cases[] = {{50, 0, false}, {61, 0, true}, {-1, 0, true}, {1000, 2, false}, {1, 1, true}};
    std::size_t runs = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(exec("UPDATE OrlentaSdkFolderCache SET localUpdateTime = ? WHERE catalogID = 'F'",
                         {c.age < 0 ? FXDBValue() : FXDBValue(utcSecondsAgo(c.age))}));
        int presetBefore = preset->presetRuns;
        auto input = make<ListDirInput>();
        input->path = "F/";
        input->isForceSync = c.isForceSync;
        ASSERT_NE(manager->listDirError(input, nullptr), 0u);
        ASSERT_TRUE(fxtest::waitFor([&] { return recorder->count() == runs + 1; }));
        ++runs;
        auto session = recorder->last();
        EXPECT_EQ(session->isForceSync, c.askServer) << c.age;
        EXPECT_EQ(preset->presetRuns - presetBefore, c.askServer ? 1 : 0) << c.age;
        auto sync = session->record(ndkey::syncDirFileInfoInput);
        ASSERT_TRUE(sync && sync->syncDirFileInfoReq);
        EXPECT_EQ(sync->syncDirFileInfoReq->catalogIDList, std::vector<std::string>{"F"});
        EXPECT_EQ(sync->syncDirFileInfoReq->syncToken, 77);
        EXPECT_EQ(sync->syncDirFileInfoReq->account, "13800000000");
    }
    EXPECT_TRUE(fxtest::waitFor([&] { return callbacks() == 5; }));
}

TEST_F(NDManagerOperationsTest, AFailingPresetStageAnswersTheListingOnce) {
    std::atomic<int> notices{0};
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        ND_MANAGER_NTF_CENTER, [&](const platform::Notification&) { ++notices; });
    preset->presetCode = "9400";
    auto input = make<ListDirInput>();
    input->path = "NEW/";
    ASSERT_NE(manager->listDirError(input, nullptr), 0u);
    ASSERT_TRUE(fxtest::waitFor([&] { return callbacks() == 1 && notices == 1; }));
    std::lock_guard l(callbackLock);
    auto op = received[0]->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    EXPECT_EQ(op->type, 46);
    EXPECT_EQ(op->resultCode, "9400");
    EXPECT_FALSE(received[0]->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    EXPECT_EQ(recorder->count(), 0u);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(NDManagerOperationsTest, FolderCreationByPath) {
    ASSERT_TRUE(db->insertFolderViewFolderCache(folder("P", "ROOT", "parent")));
    auto input = make<MkDirInput>();
    input->path = {"/parent/child/"};
    ASSERT_NE(manager->mkDirError(input, nullptr), 0u);
    ASSERT_TRUE(fxtest::waitFor([&] { return recorder->count() == 1; }));
    auto request = recorder->last()->record(ndkey::creatMultiCatalogInput);
    ASSERT_EQ(request->creatMultiCatalogReq->newctlgLst.size(), 1u);
    EXPECT_EQ(request->creatMultiCatalogReq->newctlgLst[0]->prtCtlgID, "P");
    EXPECT_EQ(request->creatMultiCatalogReq->newctlgLst[0]->childCtlgNmLst, std::vector<std::string>{"child"});
    auto bad = make<MkDirInput>();
    bad->path = {"/parent/a/", "/parent/b?/"};
    EXPECT_EQ(manager->mkDirError(bad, nullptr), 0u);
    auto root = make<MkDirInput>();
    root->path = {"/"};
    EXPECT_NE(manager->mkDirError(root, nullptr), 0u);
    EXPECT_TRUE(fxtest::waitFor([&] { return callbacks() == 2; })) << "both operations end before the test does";
}

TEST_F(NDManagerOperationsTest, EmptyingTheCacheCallsBackWithoutARequestEntry) {
    ASSERT_TRUE(db->insertFolderViewFileCache(file("c", "p", "n")));
    ASSERT_TRUE(db->insertFolderViewFolderCache(folder("f", "p", "n")));
    ASSERT_NE(manager->emptyCacheError(std::make_shared<NDRequestBase>(), nullptr), 0u);
    ASSERT_TRUE(fxtest::waitFor([&] { return rows("SELECT * FROM OrlentaSdkFolderCache").empty(); }));
    EXPECT_EQ(callbacks(), 0u);
    ASSERT_NE(manager->emptyCacheError(make<NDRequestBase>(), nullptr), 0u);
    ASSERT_TRUE(fxtest::waitFor([&] { return callbacks() == 1; }));
    std::lock_guard l(callbackLock);
    EXPECT_FALSE(received[0]->containsKey(ND_COMPONET_KEY_REQUEST_INFO));
    auto op = received[0]->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    EXPECT_EQ(op->type, 45);
    EXPECT_EQ(op->resultCode, "0");
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkFileCache").empty());
}
