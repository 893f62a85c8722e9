/*
 * Calls operations of the shared manager with their actions replaced by a stub that counts its
 * starts and reports success at once, so the manager's own input checks and return values are what
 * gets tested. A refused input shows as a return of 0, with the error filled in where one is asked
 * for; an accepted input shows as a nonzero return and one more start of the stub. The other tests
 * cover the file checks of the feedback upload, the fixed answer of the backup controls, and the
 * folder derived from the stored user id. Manager, stub and user defaults are shared by the whole
 * process, so counts are compared as differences and the stored id is removed again.
 */
#include <filesystem>
#include <fstream>

#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CrtSubPubAccParam.h"
#include "DUZeruvuvoz/Model/FeedbackUploadParam.h"
#include "DUZeruvuvoz/Model/GetLevelParam.h"
#include "DUZeruvuvoz/Model/GetShareListParam.h"
#include "DUZeruvuvoz/Model/InviteShareParam.h"
#include "DUZeruvuvoz/Model/QueryUserInfosParam.h"
#include "DUZeruvuvoz/Model/ReportRankOprParam.h"
#include "DUZeruvuvoz/tests/NDActionStandIns.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "platform/testing/TestSupport.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"

namespace {
// Ends its session without performing a callback; the start counter is the trace it leaves for a
// test to read.
class Silent : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(Silent)
    std::atomic<int> started{0};
    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override {
        ++started;
        hostManager()->actionExecuteSuccess(session);
    }

protected:
    Silent() = default;
};
}  // namespace

TEST(NDManagerServices, SingleRequestOperationsCheckTheirAccount) {
    auto manager = NDManager::shareInstance();
    if (!manager->isRegisteredToCenter()) manager->registerToManagerCenter();
    // One factory serves all six names, so a start of any of these actions raises the same
    // counter.
    NDActionStandIns standIns({"GetShareListAction", "InviteShareAction", "QueryUserInfosAction", "GetLevelAction",
                               "ReportRankOprAction", "CrtSubPubAccAction"},
                              [] { return Silent::defaultInstance(); });
    auto silent = Silent::defaultInstance();
    // The singleton keeps its count between tests, hence the value before the first call is the
    // baseline.
    int before = silent->started;

    platform::Error error;
    auto list = std::make_shared<GetShareListInput>();
    list->getShareListReq = std::make_shared<GetShareListReq>();
    list->getShareListReq->account = "";
    {
        // Opened before the call so that the refusal's trace text falls inside it.
        NDTraceTail trace;
        EXPECT_EQ(manager->getShareListError(list, &error), 0u);
        EXPECT_EQ(error, (platform::Error{"NIMBRAErrorDomain", 6, ""}));
        EXPECT_TRUE(trace.contains("IllegalInputParam, account in getShareListReq is Illegal."));
    }
    list->getShareListReq->account = "138";
    EXPECT_NE(manager->getShareListError(list, nullptr), 0u);

    auto invite = std::make_shared<InviteShareInput>();
    invite->inviteShareReq = std::make_shared<InviteShareReq>();
    // The request is there but its inviteInfo is still null, which is enough for a refusal.
    EXPECT_EQ(manager->inviteShareError(invite, nullptr), 0u);
    invite->inviteShareReq->inviteInfo = std::make_shared<InviteInfo>();
    EXPECT_NE(manager->inviteShareError(invite, nullptr), 0u) << "only its presence is checked";

    auto rank = std::make_shared<ReportRankOprInput>();
    rank->reportRankOprReq = std::make_shared<ReportRankOprReq>();
    rank->reportRankOprReq->account = "138";
    // An account alone does not make this request or the next one valid. Both return 0, so neither
    // adds to the starts counted at the end.
    EXPECT_EQ(manager->reportRankOprError(rank, nullptr), 0u);
    auto pub = std::make_shared<CrtSubPubAccInput>();
    pub->crtSubPubAccReq = std::make_shared<CrtSubPubAccReq>();
    pub->crtSubPubAccReq->account = "138";
    EXPECT_EQ(manager->crtSubPubAccError(pub, nullptr), 0u);

    // A marker value: these two operations accept a null input, and the domain must still read
    // "none" after both calls.
    platform::Error untouched{"none", 0, ""};
    EXPECT_NE(manager->queryUserInfosError(nullptr, &untouched), 0u);
    EXPECT_NE(manager->getLevelError(nullptr, &untouched), 0u);
    EXPECT_EQ(untouched.domain, "none");
    // Four calls were accepted: the share list with account "138", the invitation with its info,
    // the user query and the level query. Starts may lag behind the returns, so the count is
    // waited for.
    EXPECT_TRUE(fxtest::waitFor([&] { return silent->started == before + 4; }));
}

TEST(NDManagerServices, TheFeedbackUploadChecksItsFile) {
    auto manager = NDManager::shareInstance();
    platform::Error error;
    auto input = std::make_shared<FeedbackUploadInput>();
    input->fileName = "";
    auto path = platform::testing::testHome() / "feedback.log";
    std::ofstream(path) << "log";
    // This path names a file that was just written, so code 6 has to come from the name and not
    // from the path.
    input->localPath = path.string();
    EXPECT_EQ(manager->feedbackUploadError(input, &error), 0u);
    EXPECT_EQ(error.code, 6);
    input->fileName = "feedback.log";
    // Now the name is given and the path leads nowhere. Code 8 keeps an absent file apart from an
    // illegal parameter.
    input->localPath = (platform::testing::testHome() / "missing.log").string();
    EXPECT_EQ(manager->feedbackUploadError(input, &error), 0u);
    EXPECT_EQ(error.code, 8);
}

TEST(NDManagerServices, BackupControlsAnswerAllBitsSet) {
    auto manager = NDManager::shareInstance();
    platform::Error untouched{"none", 0, ""};
    // 4294967295 is 2^32 - 1, so a caller that tests for 0 to detect refusal will not notice this
    // answer.
    EXPECT_EQ(manager->pauseBackUpTaskError(12345, &untouched), 4294967295u);
    EXPECT_EQ(manager->pauseRestoreTaskError(0, &untouched), 4294967295u);
    EXPECT_EQ(manager->cancelBackUpTaskError(12345, &untouched), 4294967295u);
    EXPECT_EQ(manager->cancelRestoreTaskError(12345, &untouched), 4294967295u);
    EXPECT_EQ(manager->resumeTaskError(12345, &untouched), 4294967295u);
    EXPECT_EQ(untouched.domain, "none");
}

TEST(NDManagerServices, TheRestoreFolderIsMadeInsideTheUsersFolder) {
    auto& defaults = platform::UserDefaults::standard();
    // The stored id becomes the folder name under the documents directory.
    defaults.setObjectForKey(platform::Value("vcarduser"), "userSysId");
    std::filesystem::create_directories(platform::Files::documentsDir() / "vcarduser");
    auto restore = NDUtils::getRestoreVcardDocumentPath();
    // Fatal on failure, because the next line dereferences the optional.
    ASSERT_TRUE(restore);
    EXPECT_TRUE(std::filesystem::is_directory(*restore));
    EXPECT_EQ(*NDUtils::getVcardDocumentPath(),
              (platform::Files::documentsDir() / "vcarduser" / "temp" / "vcard").string());
    // As a path component ".." would lead out of the documents directory, so no path at all is
    // returned.
    defaults.setObjectForKey(platform::Value(".."), "userSysId");
    EXPECT_EQ(NDUtils::getRestoreVcardDocumentPath(), std::nullopt);
    // The defaults are shared by the process; a leftover id would steer the paths of later tests.
    defaults.removeObjectForKey("userSysId");
}
