/*
 * Drives the manager's sessions from start to final logic with two stub steps, one for the preset
 * stage and one for the listing, whose result code and outcome a test sets through statics. A
 * started operation returns a sequence number; the steps then call back into a recorder and
 * report, and failures arrive as notifications that the fixture collects. Because this happens
 * asynchronously, tests wait for counts before they read results. Tables pin the names under which
 * actions, operations and selectors are found. The last tests call the progress throttle and the
 * file digest directly on a session that is placed in its first action without being run. Manager,
 * configuration and handlers are shared by the process, so tests put back what they change.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "DUZeruvuvoz/Action/CatalogActionRegistry.h"
#include "DUZeruvuvoz/Action/Transfer/DelUploadTaskAction.h"
#include "DUZeruvuvoz/Action/Transfer/DownloadActions.h"
#include "DUZeruvuvoz/Action/Transfer/HttpUploadFileAction.h"
#include "DUZeruvuvoz/Action/Transfer/OfflineTaskActions.h"
#include "DUZeruvuvoz/Action/Transfer/PcUploadFileRequestAction.h"
#include "DUZeruvuvoz/Action/Transfer/RetryingTransferActions.h"
#include "DUZeruvuvoz/Action/Transfer/SyncUploadTaskInfoAction.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDFileTransTaskManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/GetUserPresetIDInput.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NetMonitor.h"
#include "DUZeruvuvoz/tests/NDActionStandIns.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/HttpEngine/FXHTTPConfig.h"
#include "FXSchedule/X/Action/FXActionExecutingItem.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/TestSupport.h"

namespace {

// An operation's input goes in and comes out only under a key of its own type.
template <class Key, class Input>
concept StartsWith = requires(NDManager& manager, Key key, std::shared_ptr<Input> input) {
    // Nothing runs here; the concept asks whether the call would compile. Only the declaration
    // counts, so the refusal has to sit in the signature or its constraints: a static_assert
    // inside the body would not turn the concept false.
    manager.startOperation<ListDirAction>(key, input, true, nullptr, "x");
};
// The positive case guards the negative ones below, which would also hold if the call were
// malformed for some unrelated reason.
static_assert(StartsWith<decltype(ndkey::listDirInput), ListDirInput>);
static_assert(!StartsWith<decltype(ndkey::listDirInput), GetDiskInput>);
// Even the general request type is turned away, so a caller cannot lose the exact input type on
// the way in.
static_assert(!StartsWith<decltype(ndkey::listDirInput), NDRequestBase>);
// A plain string is no key, since it carries no input type to check against.
static_assert(!StartsWith<const char*, ListDirInput>);
template <class Key, class Input>
concept StoresAs = requires(NDOperationSession& session, Key key, std::shared_ptr<Input> input) {
    session.setRecord(key, input);
};
static_assert(StoresAs<decltype(ndkey::getDiskInput), GetDiskInput>);
// The same rule for storing: a record of another operation's type does not compile under this key.
static_assert(!StoresAs<decltype(ndkey::getDiskInput), ListDirInput>);
template <class Session>
concept ReadsByName = requires(Session& session) { session.property("listDirInput"); };
// Looking a record up by its text name must not compile, because such a lookup could not tell its
// type.
static_assert(!ReadsByName<NDOperationSession>);

// A stand-in step: calls back once with a result record of `type` and the
// code its session's input names (userInfo "code"), then reports.
template <int N>
class StandInAction : public FXGeneralActionBase {
public:
    // Each N is a class of its own, with its own singleton and its own statics below, so setting
    // up the preset stage leaves the listing step as it was.
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(StandInAction)
    static inline std::atomic<int> started{0};
    // Used as the record's result code and, on failure, turned into a number by std::stol, so it
    // has to be numeric text. It is an ordinary string without a lock: set it before the operation
    // starts.
    static inline std::string code = "0";
    // Decides between the success and the failure report; the callback is made either way.
    static inline bool reportFailure = false;

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& base) override {
        ++started;
        // The cast is unchecked, so this step may only be run by sessions that really are
        // NDOperationSession.
        auto session = std::static_pointer_cast<NDOperationSession>(base);
        // The record takes its type from N and its sequence from the session, which lets a test
        // tell whose callback it received and match it with the number returned at the start.
        auto op = NDManagerOperation::operationWithTypeAndSequence(N, session->mainOpSequence());
        op->isSuccess = true;
        op->resultCode = code;
        session->currentOperation = op;
        auto dict = FXDictionary::dictionary();
        dict->setObjectForKey(FXWrap(op), ND_COMPONET_KEY_OPERATION_INFO);
        // A response is put in on failure too. That is what makes its absence in the failing
        // preset test meaningful: the manager must have left it out.
        dict->setObjectForKey(FXWrap(std::make_shared<FileNode>()), ND_COMPONET_KEY_RESPONSE_INFO);
        // The callback comes before the report to the host manager, so the session is still in
        // this step when the callback is handled.
        session->performCallback(FXWrap(dict));
        // The domain is built from N, for example "StandInAction46" for the listing. The fixture's
        // observer filters on that prefix, so the two have to change together.
        if (reportFailure)
            hostManager()->actionExecuteFailWithError(
                session, platform::Error{"StandInAction" + std::to_string(N), std::stol(code), ""});
        else
            hostManager()->actionExecuteSuccess(session);
    }

protected:
    StandInAction() = default;
};
using PresetStage = StandInAction<54>;
using ListDirStep = StandInAction<46>;

// Records callbacks that may arrive on another thread than the test's, hence the lock around each
// access. The block keeps a plain pointer to this object, so the object has to stay in place and
// outlive the last callback.
struct Callbacks {
    std::mutex lock;
    std::vector<std::shared_ptr<FXDictionary>> received;
    std::shared_ptr<FXBlockTarget> target = FXBlockTarget::targetWithSelector("callback:", [this](const FXId& d) {
        std::lock_guard l(lock);
        received.push_back(FXDictionaryOf(d));
    });
    std::size_t count() {
        std::lock_guard l(lock);
        return received.size();
    }
    std::shared_ptr<FXDictionary> at(std::size_t i) {
        std::lock_guard l(lock);
        // Throws when there is no such entry, so a test waits for the count before it asks for
        // one.
        return received.at(i);
    }
};

// Gives each test both stub steps in place, counters at zero, a success outcome and an observer
// that gathers the failure notifications those steps cause.
class NDManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = NDManager::shareInstance();
        if (!manager->isRegisteredToCenter()) manager->registerToManagerCenter();
        standIns.put("GetUserPresetIDAction", [] { return PresetStage::defaultInstance(); });
        standIns.put("ListDirAction", [] { return ListDirStep::defaultInstance(); });
        // These are statics that live as long as the process, so without the reset a test would
        // see the starts and codes of the one before it.
        PresetStage::started = 0;
        ListDirStep::started = 0;
        PresetStage::code = "0";
        ListDirStep::code = "0";
        PresetStage::reportFailure = false;
        ListDirStep::reportFailure = false;
        notes = platform::NotificationCenter::defaultCenter().addObserver(
            ND_MANAGER_NTF_CENTER, [this](const platform::Notification& n) {
                // Only this suite's actions: a transfer that an earlier test
                // started may still end, and post its failure, during this one.
                if (!n.userInfo().is_object() || n.userInfo().value("errDomain", "").rfind("StandInAction", 0) != 0) return;
                // A notification can be posted from a worker thread while the test reads the list.
                std::lock_guard l(notesLock);
                posted.push_back(n.userInfo());
            });
    }
    // The observer captures the fixture itself. Left registered, it would write into a destroyed
    // object at the next post.
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(notes); }
    std::size_t postedCount() {
        std::lock_guard l(notesLock);
        return posted.size();
    }

    // Both target and selector are needed for a callback to arrive, and the selector has to be the
    // text that the block target was made with.
    std::shared_ptr<ListDirInput> input(Callbacks& callbacks) {
        auto in = std::make_shared<ListDirInput>();
        in->callbackTarget = callbacks.target;
        in->callbackSelector = "callback:";
        return in;
    }
    // Builds the session by hand instead of through startOperation, because this way the test
    // chooses whether the preset stage runs before the listing. The result is the sequence number,
    // or 0 if nothing was started.
    std::uint32_t startListing(const std::shared_ptr<ListDirInput>& in, bool preset) {
        auto session = manager->requestOperationSessionWithActionOperationTypeActionRequstShouldGetUserPresetIDCatalogList(
            "ListDirAction", 46, in, preset, {"00019700101000000001"}, "listDir:error:");
        // The input goes in under its typed key as the session is started, so the steps and the
        // callback can find the request again.
        return manager->runSessionWithInput(session, NDManager::actionOfClass("ListDirAction"), ndkey::listDirInput, in);
    }

    NDActionStandIns standIns;
    std::shared_ptr<NDManager> manager;
    platform::NotificationCenter::Token notes = 0;
    std::mutex notesLock;
    std::vector<platform::Value> posted;
};

}  // namespace

TEST_F(NDManagerTest, TheManagerValidatesCertificatesAndRejects490) {
    // Both settings are read from the shared configuration after SetUp has obtained the manager,
    // so they describe the state in which its operations run.
    EXPECT_TRUE(FXHTTPConfig::getInstance()->isValidatesSecureCertificate());
    EXPECT_TRUE(FXHTTPConfig::getInstance()->isRejectableStatusCode(490));
}

TEST_F(NDManagerTest, AMissingActionClassIsAMisuseNamingIt) {
    try {
        NDManager::actionOfClass("NoSuchAction");
        // Reached only if the lookup returns; without this line a lookup that quietly gave back
        // null would pass the test.
        FAIL() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.name(), "Misuse Framework");
        // The reason has to carry the requested name, since the exception's own name is the same
        // for the other misuse below.
        EXPECT_NE(e.reason().find("NoSuchAction"), std::string::npos);
    }
}

TEST_F(NDManagerTest, AnActionClassWithoutANameOrFactoryIsRefusedAtRegistration) {
    // Each pair breaks one rule: the first has a working factory but no name, the second has a
    // name but no factory.
    for (auto [name, factory] : {std::pair<std::string, NDManager::ActionFactory>{"", [] { return PutFileAction::defaultInstance(); }},
                                 std::pair<std::string, NDManager::ActionFactory>{"PutFileActoin", nullptr}}) {
        try {
            NDManager::registerActionClass(name, factory);
            FAIL() << "registered \"" << name << "\"";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.name(), "Misuse Framework");
        }
        // A refused registration must leave no entry behind, so looking the name up afterwards has
        // to throw as well. The first pair has no name to look up and is skipped.
        if (!name.empty()) {
            EXPECT_THROW(NDManager::actionOfClass(name), platform::Exception) << name;
        }
    }
}

// Each transfer class by type and by the name sessions and traces carry: both
// reach the same instance, and the registry lists exactly these names.
TEST_F(NDManagerTest, EveryTransferActionNameResolvesToItsClass) {
    NDManager::shareInstance();
    // Pairs the text under which an action is looked up with the instance reached through its
    // type.
    struct Entry {
        const char* name;
        std::shared_ptr<FXGeneralActionBase> byType;
    };
    using namespace ndtransfer;
    // The order matters: the names are gathered in this sequence and compared as a whole with the
    // registry's list. A new transfer action goes in at the position it has there.
    const std::vector<Entry> entries = {
        {"PutFileAction", fxActionOf<PutFileAction>()},
        {"PcUploadFileRequestAction", fxActionOf<PcUploadFileRequestAction>()},
        {"HttpUploadFileAction", fxActionOf<HttpUploadFileAction>()},
        {"SyncUploadTaskInfoAction", fxActionOf<SyncUploadTaskInfoAction>()},
        {"DelUploadTaskAction", fxActionOf<DelUploadTaskAction>()},
        {"DownloadRequestAction", fxActionOf<DownloadRequestAction>()},
        {"HttpDownloadFileAction", fxActionOf<HttpDownloadFileAction>()},
        {"GetFileAction", fxActionOf<GetFileAction>()},
        {"GetFileFromURLAction", fxActionOf<GetFileFromURLAction>()},
        {"AddOffLineTaskAction", fxActionOf<AddOffLineTaskAction>()},
        {"GetOffLineAction", fxActionOf<GetOffLineAction>()},
        {"UpdateOffLineTaskAction", fxActionOf<UpdateOffLineTaskAction>()},
    };
    std::vector<std::string> names;
    for (const auto& e : entries) {
        names.push_back(e.name);
        // Comparing shared pointers compares addresses, so a factory that made a second object of
        // the right class would fail here.
        EXPECT_EQ(NDManager::actionOfClass(e.name), e.byType) << e.name;
        EXPECT_EQ(e.byType->actionName(), e.name);
    }
    // The loop above would not notice an extra name in the registry; comparing the full lists
    // catches extra, absent and reordered names alike.
    EXPECT_EQ(transferActionNames(), names);
}

// The names the manager's operations give their sessions, and the session
// logic performed on it, as the callers and the traces know them: each entry
// names its member under that exact name, and no two share one.
TEST_F(NDManagerTest, EveryOperationNameResolvesToItsMember) {
    // Holds the selector derived from a member next to the text it must have.
    struct Entry {
        const FXSelector& byMember;
        const char* name;
    };
    // The texts are compared letter by letter, odd spellings such as "getMutiCtnThbnlURLs"
    // included, so tidying one up breaks the match. The loop checks just what is listed, so a new
    // operation needs its own entry.
    const std::vector<Entry> entries = {
        {fxSelector<&NDManager::finalLogic>(), "finalLogic:"},
        {fxSelector<&NDManager::getDiskInfoError>(), "getDiskInfo:error:"},
        {fxSelector<&NDManager::getContentInfosByTypeError>(), "getContentInfosByType:error:"},
        {fxSelector<&NDManager::getAllContentInfosBySuffixError>(), "getAllContentInfosBySuffix:error:"},
        {fxSelector<&NDManager::getContentInfoError>(), "getContentInfo:error:"},
        {fxSelector<&NDManager::updateContentInfoError>(), "updateContentInfo:error:"},
        {fxSelector<&NDManager::getMutiCtnThbnlURLsError>(), "getMutiCtnThbnlURLs:error:"},
        {fxSelector<&NDManager::searchCtlgCntntError>(), "searchCtlgCntnt:error:"},
        {fxSelector<&NDManager::getWholeCatalogError>(), "getWholeCatalog:error:"},
        {fxSelector<&NDManager::getDiskError>(), "getDisk:error:"},
        {fxSelector<&NDManager::creatCatalogError>(), "creatCatalog:error:"},
        {fxSelector<&NDManager::creatMultiCatalogError>(), "creatMultiCatalog:error:"},
        {fxSelector<&NDManager::moveContentCatalogError>(), "moveContentCatalog:error:"},
        {fxSelector<&NDManager::multiGetCatalogFileInfosError>(), "multiGetCatalogFileInfos:error:"},
        {fxSelector<&NDManager::syncDirFileInfoInputError>(), "syncDirFileInfoInput:error:"},
        {fxSelector<&NDManager::delCatalogContentError>(), "delCatalogContent:error:"},
        {fxSelector<&NDManager::copyContentCatalogError>(), "copyContentCatalog:error:"},
        {fxSelector<&NDManager::updateCatalogInfoError>(), "updateCatalogInfo:error:"},
        {fxSelector<&NDManager::mgtVirDirInfoError>(), "mgtVirDirInfo:error:"},
        {fxSelector<&NDManager::simpleSearchError>(), "simpleSearch:error:"},
        {fxSelector<&NDManager::qryCtnCtlgCountError>(), "qryCtnCtlgCount:error:"},
        {fxSelector<&NDManager::advanceSearchError>(), "advanceSearch:error:"},
        {fxSelector<&NDManager::getCatalogInfosError>(), "getCatalogInfos:error:"},
        {fxSelector<&NDManager::emptyCacheError>(), "emptyCache:error:"},
        {fxSelector<&NDManager::copyError>(), "copy:error:"},
        {fxSelector<&NDManager::moveError>(), "move:error:"},
        {fxSelector<&NDManager::deleteDirError>(), "deleteDir:error:"},
        {fxSelector<&NDManager::searchError>(), "search:error:"},
        {fxSelector<&NDManager::renameError>(), "rename:error:"},
        {fxSelector<&NDManager::listDirError>(), "listDir:error:"},
        {fxSelector<&NDManager::listDirExError>(), "listDirEx:error:"},
        {fxSelector<&NDManager::getFileInfoError>(), "getFileInfo:error:"},
        {fxSelector<&NDManager::mkDirError>(), "mkDir:error:"},
        {fxSelector<&NDManager::getDiskSizeError>(), "getDiskSize:error:"},
        {fxSelector<&NDManager::listByTypeError>(), "listByType:error:"},
        {fxSelector<&NDManager::listSubDirError>(), "listSubDir:error:"},
        {fxSelector<&NDManager::listSubDirContentError>(), "listSubDirContent:error:"},
        {fxSelector<&NDManager::getFileInfoAndCatalogInfoError>(), "getFileInfo:andCatalogInfo:error:"},
        {fxSelector<&NDManager::getOutLinksWithLinkReqError>(), "getOutLinksWithLinkReq:error:"},
        {fxSelector<&NDManager::getOutLinksListWithLinkReqError>(), "getOutLinksListWithLinkReq:error:"},
        {fxSelector<&NDManager::getOutLinksInfoWithLinkReqError>(), "getOutLinksInfoWithLinkReq:error:"},
        {fxSelector<&NDManager::delOutLinksWithLinkIDsError>(), "delOutLinksWithLinkIDs:error:"},
        {fxSelector<&NDManager::modOutLinkError>(), "modOutLink:error:"},
        {fxSelector<&NDManager::delLinkError>(), "delLink:error:"},
        {fxSelector<&NDManager::listLinkError>(), "listLink:error:"},
        {fxSelector<&NDManager::directLinkError>(), "directLink:error:"},
        {fxSelector<&NDManager::newEventError>(), "newEvent:error:"},
        {fxSelector<&NDManager::getEventsError>(), "getEvents:error:"},
        {fxSelector<&NDManager::undoEventError>(), "undoEvent:error:"},
        {fxSelector<&NDManager::queryUserInfosError>(), "queryUserInfos:error:"},
        {fxSelector<&NDManager::inviteShareError>(), "inviteShare:error:"},
        {fxSelector<&NDManager::cancelShareError>(), "cancelShare:error:"},
        {fxSelector<&NDManager::getShareListError>(), "getShareList:error:"},
        {fxSelector<&NDManager::getShareInfoError>(), "getShareInfo:error:"},
        {fxSelector<&NDManager::leaveShareError>(), "leaveShare:error:"},
        {fxSelector<&NDManager::replyShareError>(), "replyShare:error:"},
        {fxSelector<&NDManager::createFileLinkError>(), "createFileLink:error:"},
        {fxSelector<&NDManager::setSvcSettingError>(), "setSvcSetting:error:"},
        {fxSelector<&NDManager::getSvcSettingError>(), "getSvcSetting:error:"},
        {fxSelector<&NDManager::getLoginRecError>(), "getLoginRec:error:"},
        {fxSelector<&NDManager::delLoginRecError>(), "delLoginRec:error:"},
        {fxSelector<&NDManager::getAppBackupStatusError>(), "getAppBackupStatus:error:"},
        {fxSelector<&NDManager::updateAppBackupListError>(), "updateAppBackupList:error:"},
        {fxSelector<&NDManager::getAppBackupListError>(), "getAppBackupList:error:"},
        {fxSelector<&NDManager::sendNotifySMSError>(), "sendNotifySMS:error:"},
        {fxSelector<&NDManager::sendNotifyEmailError>(), "sendNotifyEmail:error:"},
        {fxSelector<&NDManager::recordOprLogExError>(), "recordOprLogEx:error:"},
        {fxSelector<&NDManager::getUsrRankError>(), "getUsrRank:error:"},
        {fxSelector<&NDManager::getLevelError>(), "getLevel:error:"},
        {fxSelector<&NDManager::getUsrTaskError>(), "getUsrTask:error:"},
        {fxSelector<&NDManager::reportRankOprError>(), "reportRankOpr:error:"},
        {fxSelector<&NDManager::getPubAccError>(), "getPubAcc:error:"},
        {fxSelector<&NDManager::crtSubPubAccError>(), "crtSubPubAcc:error:"},
        {fxSelector<&NDManager::getPubAccModRecordError>(), "getPubAccModRecord:error:"},
        {fxSelector<&NDManager::feedbackFileUploadError>(), "feedbackFileUpload:error:"},
        {fxSelector<&NDManager::feedbackError>(), "feedback:error:"},
        {fxSelector<&NDManager::feedbackUploadError>(), "feedbackUpload:error:"},
        {fxSelector<&NDManager::appLoginError>(), "appLogin:error:"},
        {fxSelector<&NDManager::setAppPwdError>(), "setAppPwd:error:"},
        {fxSelector<&NDManager::getMissionInfoError>(), "getMissionInfo:error:"},
        {fxSelector<&NDManager::rptMissionError>(), "rptMission:error:"},
        {fxSelector<&NDManager::rptInvitationError>(), "rptInvitation:error:"},
        {fxSelector<&NDManager::rptClickMsgError>(), "rptClickMsg:error:"},
        {fxSelector<&NDManager::getPushMsgError>(), "getPushMsg:error:"},
        {fxSelector<&NDManager::getAdvertError>(), "getAdvert:error:"},
        {fxSelector<&NDManager::addMsgInputWithReqError>(), "addMsgInputWithReq:error:"},
        {fxSelector<&NDManager::addMultiMsgInputWithReqError>(), "addMultiMsgInputWithReq:error:"},
        {fxSelector<&NDManager::delCatalogMsgInputWithReqError>(), "delCatalogMsgInputWithReq:error:"},
        {fxSelector<&NDManager::getUniMsgInputWithReqError>(), "getUniMsgInputWithReq:error:"},
        {fxSelector<&NDManager::getUniMsgByIDInputWithReqError>(), "getUniMsgByIDInputWithReq:error:"},
        {fxSelector<&NDManager::getMsgContactsError>(), "getMsgContacts:error:"},
        {fxSelector<&NDManager::mgtMessageInfoError>(), "mgtMessageInfo:error:"},
        {fxSelector<&NDManager::addSmsError>(), "addSms:error:"},
        {fxSelector<&NDManager::delSmsError>(), "delSms:error:"},
        {fxSelector<&NDManager::listSmsError>(), "listSms:error:"},
        {fxSelector<&NDManager::pbToFilesAndError>(), "pbToFiles:andError:"},
        {fxSelector<&NDManager::pbFileRestoreAndError>(), "pbFileRestore:andError:"},
        {fxSelector<&NDManager::PBFileValidateAndError>(), "PBFileValidate:andError:"},
        {fxSelector<&NDManager::pbPreFilesListAndError>(), "pbPreFilesList:andError:"},
        {fxSelector<&NDManager::pbFilesListAndError>(), "pbFilesList:andError:"},
        {fxSelector<&NDManager::pbFileDeleteActionAndError>(), "pbFileDeleteAction:andError:"},
        {fxSelector<&NDManager::uploadAddressBackupFilesToServerWithReqAndError>(), "uploadAddressBackupFilesToServerWithReq:andError:"},
        {fxSelector<&NDManager::downloadAddressBackupFilesFromServerWithReqAndError>(), "downloadAddressBackupFilesFromServerWithReq:andError:"},
        {fxSelector<&NDManager::contactFinalLogic>(), "contactFinalLogic:"},
        {fxSelector<&NDManager::putFileError>(), "putFile:error:"},
        {fxSelector<&NDManager::getFileError>(), "getFile:error:"},
        {fxSelector<&NDManager::getThumbError>(), "getThumb:error:"},
        {fxSelector<&NDManager::getFileFromURLError>(), "getFileFromURL:error:"},
        {fxSelector<&NDManager::addOffLineTaskError>(), "addOffLineTask:error:"},
        {fxSelector<&NDManager::delUpLoadTaskError>(), "delUpLoadTask:error:"},
        {fxSelector<&NDManager::downloadRequestError>(), "downloadRequest:error:"},
        {fxSelector<&NDManager::getOfflineError>(), "getOffline:error:"},
        {fxSelector<&NDManager::pcDownloadFileError>(), "pcDownloadFile:error:"},
        {fxSelector<&NDManager::pcUploadFileRequestError>(), "pcUploadFileRequest:error:"},
        {fxSelector<&NDManager::pcUploadFileError>(), "pcUploadFile:error:"},
        {fxSelector<&NDManager::syncUploadTaskInfoError>(), "syncUploadTaskInfo:error:"},
        {fxSelector<&NDManager::upDateOffLineError>(), "upDateOffLine:error:"},
        {fxSelector<&NDManager::innerGetFileError>(), "innerGetFile:error:"},
        {fxSelector<&NDManager::innerGetFileFromURLError>(), "innerGetFileFromURL:error:"},
        {fxSelector<&NDManager::putFileWithNewTypeError>(), "putFileWithNewType:error:"},
        {fxSelector<&NDManager::putFileResumeError>(), "putFileResume:error:"},
        {fxSelector<&NDManager::getUploadInfoByPcUploadRequestError>(), "getUploadInfoByPcUploadRequest:error:"},
        {fxSelector<&NDManager::getUploadInfoBySyncUploadtaskWithContentIDAndTaskIDError>(), "getUploadInfoBySyncUploadtask:withContentID:andTaskID:error:"},
        {fxSelector<&NDManager::getDownLoadInfoError>(), "getDownLoadInfo:error:"},
    };
    std::set<std::string> names;
    for (const auto& e : entries) {
        EXPECT_EQ(e.byMember, e.name);
        // The second half of the pair is false when the set already holds the name. Two entries
        // reading "move:error:" would each match their member, yet the later one would fail here.
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
    }
}

// The selectors the framework performs on the managers by name (a session's
// final logic, a transfer's callback, the timers), each with its arguments.
TEST_F(NDManagerTest, EverySelectorPerformedOnTheManagersResolves) {
    // Holds the object, so those created only for this table live until the loop has asked them.
    struct Entry {
        std::shared_ptr<FXObject> object;
        const char* name;
        // Follows the colons in the name: "transferCallBack:" takes one argument,
        // "reachableDetect" none.
        long arguments;
    };
    // Adds nothing of its own, so what it answers to is what the base class registered.
    struct Queue : NDTransTaskDataManager {};
    auto transfers = NDTransTaskManager::create();
    const std::vector<Entry> entries = {
        {manager, "finalLogic:", 1},
        {manager, "contactFinalLogic:", 1},
        {transfers, "transferCallBack:", 1},
        {transfers, "reachableDetect", 0},
        {NDFileTransTaskManager::shareInstance(), "transferCallBack:", 1},
        {std::make_shared<Queue>(), "sendTransCountChanged", 0},
        {NetMonitor::create(), "detectTimeUp", 0},
    };
    for (const auto& e : entries) {
        // Such selectors are found by text at run time. A renamed or unregistered one still
        // compiles, and this check is what brings it to light.
        EXPECT_TRUE(e.object->respondsToSelector(e.name)) << e.name;
        EXPECT_EQ(e.object->argumentsCountForSelector(e.name), e.arguments) << e.name;
    }
}

TEST_F(NDManagerTest, RefusedInputStartsNothing) {
    Callbacks callbacks;
    NDTraceTail trace;
    platform::Error error;
    // The third argument is the outcome of the caller's own check. False refuses the operation
    // although the input itself is present.
    EXPECT_EQ(manager->startOperation<ListDirAction>(ndkey::listDirInput, input(callbacks), false, &error, "x"), 0u);
    EXPECT_EQ(error, (platform::Error{"NIMBRAErrorDomain", 6, ""}));
    // The opposite case: the check passed but the input is null. The error pointer is null too, so
    // the refusal must manage without a place to write to.
    EXPECT_EQ(manager->startOperation<ListDirAction>(ndkey::listDirInput, nullptr, true, nullptr, "x"), 0u);
    EXPECT_TRUE(trace.contains("IllegalInputParam!"));
    EXPECT_EQ(ListDirStep::started, 0);
    // A refusal is told by the return value and the error alone; the callback target hears
    // nothing.
    EXPECT_EQ(callbacks.count(), 0u);
}

TEST_F(NDManagerTest, AStartedOperationCallsBackWithItsSequence) {
    Callbacks callbacks;
    auto in = input(callbacks);
    auto sequence = manager->startOperation<ListDirAction>(ndkey::listDirInput, in, true, nullptr, "listDir:error:");
    // Zero means refused, in which case waiting for a callback would be pointless.
    ASSERT_NE(sequence, 0u);
    ASSERT_TRUE(fxtest::waitFor([&] { return callbacks.count() == 1; }));
    auto op = callbacks.at(0)->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    ASSERT_TRUE(op);
    // The returned number is the caller's means of matching a callback to its request, so the
    // record has to carry the same one.
    EXPECT_EQ(op->sequence, sequence);
    // Success is told through the callback and posts no failure notification.
    EXPECT_EQ(postedCount(), 0u);
}

TEST_F(NDManagerTest, AFailingActionPostsTheFailureNotificationOnce) {
    Callbacks callbacks;
    // Set before the start, because the step reads both statics on its own thread as soon as it
    // runs.
    ListDirStep::code = "200000500";
    ListDirStep::reportFailure = true;
    manager->startOperation<ListDirAction>(ndkey::listDirInput, input(callbacks), true, nullptr, "listDir:error:");
    ASSERT_TRUE(fxtest::waitFor([&] { return postedCount() == 1; }));
    // Held until the end of the test while the list is read directly. The mutex is not recursive,
    // so postedCount() must not be called from here on.
    std::lock_guard l(notesLock);
    // The step's error domain and its code arrive unchanged, the code as text: type 46 gives
    // "StandInAction46", and "200000500" stays as it was set.
    EXPECT_EQ(posted[0], (platform::Value{{"errDomain", "StandInAction46"}, {"resultCode", "200000500"}}));
}

TEST_F(NDManagerTest, ThePresetStageIsSilentOnSuccess) {
    Callbacks callbacks;
    auto in = input(callbacks);
    ASSERT_NE(startListing(in, true), 0u);
    // Both steps call back, yet the recorder must end up with one entry, so the preset stage's
    // successful callback is kept from the caller.
    ASSERT_TRUE(fxtest::waitFor([&] { return ListDirStep::started == 1 && callbacks.count() == 1; }));
    EXPECT_EQ(PresetStage::started, 1);
    // Type 46 shows that the surviving callback is the listing's; the preset stage would have
    // brought 54.
    EXPECT_EQ(callbacks.at(0)->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO)->type, 46);
}

TEST_F(NDManagerTest, AFailingPresetStageGivesOneCallbackShapedAsTheOperation) {
    Callbacks callbacks;
    auto in = input(callbacks);
    PresetStage::code = "9999";
    // The code goes into the callback's record and the flag makes the step report failure; the
    // test needs both, as it checks callback and notification.
    PresetStage::reportFailure = true;
    ASSERT_NE(startListing(in, true), 0u);
    // Callback and notification are separate deliveries in no promised order, so both are waited
    // for.
    ASSERT_TRUE(fxtest::waitFor([&] { return callbacks.count() == 1 && postedCount() == 1; }));
    auto dict = callbacks.at(0);
    auto op = dict->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO);
    // The failing step's record has type 54, but the caller asked for a listing and knows nothing
    // of the stage before it. The type is therefore the operation's, while the code "9999" is
    // still the stage's.
    EXPECT_EQ(op->type, 46);
    EXPECT_EQ(op->resultCode, "9999");
    // The stage did supply a response, and it must not reach a caller who would take it for a
    // listing.
    EXPECT_FALSE(dict->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));
    // The very object that was passed in comes back, not an equal copy, so the caller can
    // recognise its request.
    EXPECT_EQ(dict->objectForKeyAs<NDRequestBase>(ND_COMPONET_KEY_REQUEST_INFO), in);
    // A listing still queued on the worker would start only after the check below and go unseen.
    // Draining the thread first makes a count of zero conclusive.
    fxtest::drain(FXThreadManager::shareManager()->normalThreadWithSelectIdentifier(std::string("fxtest-worker")));
    EXPECT_EQ(ListDirStep::started, 0);
}

TEST_F(NDManagerTest, TheCommonErrorHandlerSeesEveryCallback) {
    // The handler is the process's: it sees the callbacks of any operation
    // still on its way, so only this operation's are counted, and it is
    // taken away however the test ends.
    struct Seen {
        // The handler may be called on several threads, while the test counts on its own.
        std::mutex lock;
        std::vector<std::int64_t> sequences;
        std::size_t of(std::uint32_t sequence) {
            std::lock_guard l(lock);
            // The list holds signed 64-bit values, so the 32-bit sequence is widened before the
            // comparison.
            return static_cast<std::size_t>(std::count(sequences.begin(), sequences.end(), std::int64_t{sequence}));
        }
    };
    // Shared with the handler, which owns a reference of its own. A call still in progress when
    // the test returns therefore does not touch freed memory.
    auto seen = std::make_shared<Seen>();
    CommonUtils::setCommonErrorHandler([seen](const platform::Value& info) {
        std::lock_guard l(seen->lock);
        // Information without a sequence is recorded as -1, a value that no unsigned sequence can
        // equal, so it never counts for this operation.
        seen->sequences.push_back(info.value("sequence", std::int64_t{-1}));
    });
    struct Reset {
        // A destructor runs on the early return of a failed ASSERT as well, which a plain call at
        // the end of the test would not.
        ~Reset() { CommonUtils::setCommonErrorHandler(nullptr); }
    } reset;
    Callbacks callbacks;
    auto sequence = startListing(input(callbacks), true);
    ASSERT_NE(sequence, 0u);
    // The handler is counted only after the caller's single callback has arrived, as that one
    // comes from the second and last step.
    ASSERT_TRUE(fxtest::waitFor([&] { return callbacks.count() == 1; }));
    // One for the preset stage and one for the listing, both under the same sequence, although the
    // recorder received just the second.
    EXPECT_EQ(seen->of(sequence), 2u) << "also the suppressed preset-stage callback";
}

TEST_F(NDManagerTest, LoginOpensTheUsersDatabaseAndLogoutClosesIt) {
    // The id has to be in place before the login, since it names the folder in which the database
    // is opened.
    NimbraConfig::shareInstance()->itemsDic()->setStringForKey("loginuser", "user_sysid");
    manager->applicationDidLogin(FXId{});
    auto db = NDDatabaseManager::shareInstance();
    // A write succeeds only while a database is open, which makes it a simple probe: true here,
    // false once the user has logged out.
    EXPECT_TRUE(db->setSdkConfigValueForKey("1", "k"));
    manager->applicationDidLogout();
    EXPECT_FALSE(db->setSdkConfigValueForKey("1", "k"));
    auto folder = platform::Files::documentsDir() / "loginuser" / "db";
    // Logging out closes the database but leaves its folder on disk, so the data is there for the
    // next login.
    EXPECT_TRUE(std::filesystem::exists(folder));
    // This notification is what removes the folder. The check follows directly, so the removal has
    // to be finished when post returns.
    platform::NotificationCenter::defaultCenter().post(COMMON_NTF_KEY_OAUTH_CLEAN);
    EXPECT_FALSE(std::filesystem::exists(folder));
    // The configuration is shared by the process, and a leftover id would point later tests at
    // this user.
    NimbraConfig::shareInstance()->itemsDic()->removeObjectForKey("user_sysid");
    NDUtils::releaseConfigInfo();
}

TEST_F(NDManagerTest, TheFinalLogicDeletesACancelledUploadsTask) {
    std::vector<std::pair<std::string, std::string>> deleted;
    // The hook takes the place of the real deletion and notes each task id with its file name.
    NDManager::setProcessCancelUploadTaskHook(
        [&](const std::string& task, const std::string& name) { deleted.emplace_back(task, name); });
    // Both rounds end in the cancelled state and differ only in the context text. A paused upload
    // is to be resumed and must keep its task, so just the first round may reach the hook.
    for (const char* context : {"cancelTransfer", "pauseTransfer"}) {
        auto session = std::make_shared<NDOperationSession>();
        auto upload = std::make_shared<PcUploadFileInput>();
        upload->uploadtaskID = "T1";
        // The hook is given the last path component, so this path turns into "photo.jpg".
        upload->localFilePath = "/tmp/dir/photo.jpg";
        session->setRecord(ndkey::pcUploadFileInput, upload);
        session->setCancelContext(FXId(std::string(context)));
        session->setRunningState(FXRunningStateCanceled);
        // Called directly on a session that was never run; the stored input, the context and the
        // state are all it has to decide by.
        manager->finalLogic(session);
    }
    // One entry after two rounds: a second "T1" would mean that pausing deletes the task too.
    EXPECT_EQ(deleted, (std::vector<std::pair<std::string, std::string>>{{"T1", "photo.jpg"}}));
    // The hook refers to the local list, so it has to be gone before the test returns. The check
    // above is an EXPECT, which lets a mismatch still reach this line.
    NDManager::setProcessCancelUploadTaskHook(nullptr);
}

// --- records

TEST(NDRecords, OperationRecordsRequestsAndTheirTexts) {
    auto op = NDManagerOperation::operationWithTypeAndSequence(26, 7);
    // Unset texts are written as "(null)" and flags as YES or NO. The run of blanks before
    // retryDelay is part of the expected text.
    EXPECT_EQ(op->description(), "{type:26 sequence:7 resultCode:(null) resultDesc:(null) isSuccess:NO willRetry:0             "
                                 "retryDelay:0 isPending:0}");
    auto copy = op->copy();
    // The copy has its own fields: setting its code leaves the original's unset.
    copy->resultCode = "1";
    EXPECT_EQ(op->resultCode, std::nullopt);
    NDHttpRequest request;
    request.strBody = "<a/>";
    EXPECT_EQ(request.description(), "{body = <a/>;\r\ntype = 0;\r\n}\r\n");
    // A negative timeout does not show up in the text, which stays exactly as it was before.
    request.timeout = -1;
    EXPECT_EQ(request.description(), "{body = <a/>;\r\ntype = 0;\r\n}\r\n");
}

// --- throttle and digest

namespace {
// A session standing in its first action, so that its callbacks are delivered.
std::shared_ptr<NDOperationSession> deliveringSession(const std::shared_ptr<FXObject>& target) {
    auto manager = NDManager::shareInstance();
    if (!manager->isRegisteredToCenter()) manager->registerToManagerCenter();
    // Gives null for a session of another type; the lines below rely on the manager making
    // NDOperationSession objects.
    auto session = std::dynamic_pointer_cast<NDOperationSession>(manager->requestOperationSessionWithActions(
        {FXActionExecutingItem::itemWithAction(ListDirStep::defaultInstance())}, "progress"));
    // Places the session in its single action without running it, so the step itself never starts
    // and adds no callback of its own.
    session->setCurrentExecutingIndex(0);
    session->setCallbackTarget(target);
    // Has to match the selector of the block target that the caller passes in, which is why both
    // tests use "p:".
    session->setCallbackSelector("p:");
    return session;
}
}  // namespace

TEST(NDProgress, TheThrottleLetsOneReportPerIntervalThrough) {
    // The configured interval next to the seconds it amounts to. Whole seconds are taken, with one
    // as the minimum: 500 gives 1, 1999 still gives 1, and 2500 gives 2.
    struct Case {
        std::int64_t interval;
        double seconds;
    } cases[] = {{500, 1}, {1000, 1}, {1500, 1}, {1999, 1}, {2500, 2}};
    for (const auto& c : cases) {
        auto config = NDUtils::getConfigInfo();
        config->orlenta_ProgressInterval = c.interval;
        // The interval is read from the saved configuration, so it has to be stored before the
        // first report.
        NDUtils::saveConfigInfo(config);
        std::atomic<int> delivered{0};
        auto target = FXBlockTarget::targetWithSelector("p:", [&](const FXId&) { ++delivered; });
        // A new session for each case, because the time of the last report is kept in the session
        // and would carry over.
        auto session = deliveringSession(target);
        auto dict = FXDictionary::dictionary();
        NDUtils::compareTimeToReportProgressWithDicWithFinish(session, dict, false);
        EXPECT_EQ(delivered, 1) << "the first report passes";
        // The first report has set the timestamp, so it can be dereferenced here. It stays the
        // reference point for both shifts below.
        auto first = *session->timestamp;
        // Moving the stamp back replaces sleeping. With an interval of 2500 the last report now
        // seems 1.95 seconds old, just short of 2, so the next is held back. The 0.05 is also the
        // time the test has to get to the call.
        session->timestamp = platform::Date::fromTimeIntervalSince1970(first.timeIntervalSince1970() - c.seconds + 0.05);
        NDUtils::compareTimeToReportProgressWithDicWithFinish(session, dict, false);
        EXPECT_EQ(delivered, 1) << c.interval;
        // Now the full 2 seconds lie behind, plus whatever time really passed, so the limit is
        // reached and the report goes out.
        session->timestamp = platform::Date::fromTimeIntervalSince1970(first.timeIntervalSince1970() - c.seconds);
        NDUtils::compareTimeToReportProgressWithDicWithFinish(session, dict, false);
        EXPECT_EQ(delivered, 2) << c.interval;
        // The previous report went out a moment ago, so the finish flag alone must carry this one
        // past the throttle.
        NDUtils::compareTimeToReportProgressWithDicWithFinish(session, dict, true);
        EXPECT_EQ(delivered, 3) << "the final report passes";
    }
    // The interval of the last case must not remain in force for later tests.
    NDUtils::releaseConfigInfo();
}

TEST(NDProgress, TheFileDigestReportsWholeChunksUpToTheTotal) {
    auto path = platform::testing::testHome() / "digest.bin";
    {
        std::ofstream out(path, std::ios::binary);
        // One full chunk of 4096 bytes and a rest of 904, so the file takes two reads.
        out << std::string(5000, 'x');
    }
    std::vector<std::int64_t> reported;
    auto output = std::make_shared<PcUploadFileRequestOutput>();
    // The block notes the progress value at the moment of delivery. The same output object is
    // rewritten for each report, so reading it afterwards would show the last value only.
    auto target = FXBlockTarget::targetWithSelector("p:", [&](const FXId&) { reported.push_back(output->llDigestCurrentSize); });
    auto session = deliveringSession(target);
    auto request = std::make_shared<PcUploadFileRequestInput>();
    // Matches the file's length, so the progress value has 5000 as its end.
    request->totalSize = 5000;
    session->setRecord(ndkey::pcUploadFileRequestInput, request);
    auto dict = FXDictionary::dictionary();
    // The output is handed over inside the dictionary, and the block above reads the same object
    // directly.
    dict->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
    auto digest = NDUtils::getFileMD5HashWithPathForSessionWithPcUploadFileRequestCallbackInfo(path.string(), session, dict);
    // Reporting progress must not alter the result: the plain digest function gives the same text
    // for the same file.
    EXPECT_EQ(digest, *NDUtils::FileMD5HashCreateWithPath(path.string()));
    // An MD5 digest has 16 bytes, written as two hex digits each.
    EXPECT_EQ(digest.size(), 32u);
    // The first report at 4096 passes because the session has no earlier one. The next, at 5000,
    // comes within the interval and is dropped; the closing report then delivers 5000 regardless.
    EXPECT_EQ(reported, (std::vector<std::int64_t>{4096, 5000})) << "the second chunk is held back, the final one passes";
    // A file that cannot be opened gives an empty text and no exception, so callers have to check
    // for it.
    EXPECT_EQ(NDUtils::getFileMD5HashWithPathForSessionWithPcUploadFileRequestCallbackInfo("/no/such/file", session, dict), "");

    auto empty = platform::testing::testHome() / "empty.bin";
    std::ofstream(empty).close();
    reported.clear();
    // The session used above already carries the time of its last report, so the file without
    // content gets one that has not reported yet.
    auto fresh = deliveringSession(target);
    // A file of zero bytes still has a digest, which keeps it apart from the empty text given for
    // an unreadable path.
    EXPECT_EQ(NDUtils::getFileMD5HashWithPathForSessionWithPcUploadFileRequestCallbackInfo(empty.string(), fresh, dict),
              "d41d8cd98f00b204e9800998ecf8427e");
    // With nothing to read there is still one report, so a caller waiting for the end of the
    // digest is told.
    EXPECT_EQ(reported.size(), 1u);
}
