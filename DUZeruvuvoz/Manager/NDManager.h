#pragma once
// The facade of every cloud-disk operation: a manager of the cloud framework
// whose operations check their input on the caller's thread, run as sessions
// of singleton actions on the framework's workers and answer with a callback
// dictionary holding an NDManagerOperation.
//
// Actions are taken by class name from a registry that each action family
// fills at start-up (its registry header lists the classes); operations name
// the class by type (startOperation<GetDiskAction>, actionOf<C>()), and tests
// register stand-ins under the same names.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "DUZeruvuvoz/DUZeruvuvozForward.h"
#include "DUZeruvuvoz/Manager/NDSessionKey.h"
#include "FXSchedule/X/Action/FXActionRegistry.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

class FXGeneralActionBase;
class FXDictionary;

class NDManager : public FXManagerBase {
public:
    using Text = std::optional<std::string>;
    using ActionFactory = std::function<std::shared_ptr<FXGeneralActionBase>()>;
    using CancelUploadTaskHook = std::function<void(const std::string& taskID, const std::string& fileName)>;

    static std::shared_ptr<NDManager> shareInstance();
    NDManager();
    ~NDManager() override;

    // --- the action registry
    static void registerActionClass(const std::string& className, ActionFactory factory);
    // Puts `factory` in place of the class's (an empty one takes the class out)
    // and hands back what it replaced, so that a stand-in can be undone.
    static ActionFactory exchangeActionClass(const std::string& className, ActionFactory factory);
    // The named action's singleton; raises "Misuse Framework" naming the class when none is registered.
    static std::shared_ptr<FXGeneralActionBase> actionOfClass(const std::string& className);
    // The class's registered singleton, named by its class for the session that runs it.
    template <class Action>
    static std::shared_ptr<FXGeneralActionBase> actionOf() {
        return namedActionOfClass(fxActionName<Action>());
    }

    bool config(const std::shared_ptr<NDConfigInfo>& config);

    // --- answers from local data
    static std::shared_ptr<FileNode> convertPathToID(const Text& path);
    static Text convertIDToPath(const std::shared_ptr<FileNode>& node);
    static Text queryFullCatalogIDPathByCatalogID(const Text& catalogID);
    static bool expiredFolderSyncWithCatalogID(const Text& catalogID);
    static std::vector<std::shared_ptr<FileNode>> recursiveSubFilesWithCatalogID(const Text& catalogID);

    // --- building blocks of the operations
    // A new, unstarted session; with the flag, the preset-ID stage runs first.
    std::shared_ptr<NDOperationSession> requestOperationSessionWithActionOperationTypeActionRequstShouldGetUserPresetIDCatalogList(
        const std::string& actionClass, std::int32_t operationType, const std::shared_ptr<NDRequestBase>& input,
        bool shouldGetUserPresetID, const std::vector<std::string>& catalogList, const std::string& source);
    void addDefaultDoneLogicforActionWithSession(const std::shared_ptr<FXGeneralActionBase>& action,
                                                 const std::shared_ptr<NDOperationSession>& session);
    void defaultDoneLogicWithSessionWithError(const std::shared_ptr<FXSessionBase>& session,
                                              const FXOptionalError& error);
    void finalLogic(const std::shared_ptr<FXSessionBase>& session);

    // The operation pattern for one action: refuses (trace, code 6, 0) when
    // `valid` is false; otherwise stores the input under `key`, copies its
    // callback, attaches the default done logic and starts the session.
    // With `ownDoneLogic`, that done logic (a trace of its name) replaces the default one.
    template <class Action, class T>
    std::uint32_t startOperation(NDSessionKey<T> key, const std::shared_ptr<std::type_identity_t<T>>& input, bool valid,
                                 platform::Error* error, const std::string& source,
                                 const char* refusalTrace = "IllegalInputParam!", const char* ownDoneLogic = nullptr) {
        return startOperationWithInput(fxActionName<Action>(), key, input, valid, error, source, refusalTrace,
                                       ownDoneLogic);
    }
    // Stores the input under `key`, copies its callback, attaches the done logic and starts.
    template <class T>
    std::uint32_t runSessionWithInput(const std::shared_ptr<NDOperationSession>& session,
                                      const std::shared_ptr<FXGeneralActionBase>& mainAction, NDSessionKey<T> key,
                                      const std::shared_ptr<std::type_identity_t<T>>& input,
                                      const char* ownDoneLogic = nullptr) {
        return runSessionWithStoredInput(session, mainAction, key, input, ownDoneLogic);
    }
    static std::uint32_t refuse(platform::Error* error, const char* trace, long code = 6);

    // --- catalogs, contents and search (by server IDs)
    std::uint32_t getDiskInfoError(const std::shared_ptr<GetDiskInfoInput>& input, platform::Error* error);
    std::uint32_t getContentInfosByTypeError(const std::shared_ptr<GetContentInfosByTypeInput>& input,
                                             platform::Error* error);
    std::uint32_t getAllContentInfosBySuffixError(const std::shared_ptr<GetAllContentInfosBySuffixInput>& input,
                                                  platform::Error* error);
    std::uint32_t getContentInfoError(const std::shared_ptr<GetContentInfoInput>& input, platform::Error* error);
    std::uint32_t updateContentInfoError(const std::shared_ptr<UpdateContentInfoInput>& input, platform::Error* error);
    std::uint32_t getMutiCtnThbnlURLsError(const std::shared_ptr<GetMultiCtnThbnlURLsInput>& input,
                                           platform::Error* error);
    std::uint32_t searchCtlgCntntError(const std::shared_ptr<SearchCtlgCntntInput>& input, platform::Error* error);
    std::uint32_t getWholeCatalogError(const std::shared_ptr<GetWholeCatalogInput>& input, platform::Error* error);
    std::uint32_t getDiskError(const std::shared_ptr<GetDiskInput>& input, platform::Error* error);
    std::uint32_t creatCatalogError(const std::shared_ptr<CreatCatalogInput>& input, platform::Error* error);
    std::uint32_t creatMultiCatalogError(const std::shared_ptr<CreatMultiCatalogInput>& input, platform::Error* error);
    std::uint32_t moveContentCatalogError(const std::shared_ptr<MoveContentCatalogInput>& input,
                                          platform::Error* error);
    std::uint32_t multiGetCatalogFileInfosError(const std::shared_ptr<MultiGetCatalogInfosInput>& input,
                                                platform::Error* error);
    std::uint32_t syncDirFileInfoInputError(const std::shared_ptr<SyncDirFileInfoInput>& input, platform::Error* error);
    std::uint32_t delCatalogContentError(const std::shared_ptr<DelCatalogContentInput>& input, platform::Error* error);
    std::uint32_t copyContentCatalogError(const std::shared_ptr<CopyContentCatalogInput>& input,
                                          platform::Error* error);
    std::uint32_t updateCatalogInfoError(const std::shared_ptr<UpdateCatalogInfoInput>& input, platform::Error* error);
    std::uint32_t mgtVirDirInfoError(const std::shared_ptr<MgtVirDirInfoInput>& input, platform::Error* error);
    std::uint32_t simpleSearchError(const std::shared_ptr<SimpleSearchInput>& input, platform::Error* error);
    std::uint32_t qryCtnCtlgCountError(const std::shared_ptr<QryCtnCtlgCountInput>& input, platform::Error* error);
    std::uint32_t advanceSearchError(const std::shared_ptr<AdvanceSearchInput>& input, platform::Error* error);
    std::uint32_t getCatalogInfosError(const std::shared_ptr<GetCatalogInfosInput>& input, platform::Error* error);
    std::uint32_t emptyCacheError(const std::shared_ptr<NDRequestBase>& input, platform::Error* error);

    // --- the path-based file API
    std::uint32_t copyError(const std::shared_ptr<CopyInput>& input, platform::Error* error);
    std::uint32_t moveError(const std::shared_ptr<MoveInput>& input, platform::Error* error);
    std::uint32_t deleteDirError(const std::shared_ptr<DeleteInput>& input, platform::Error* error);
    std::uint32_t searchError(const std::shared_ptr<SearchInput>& input, platform::Error* error);
    std::uint32_t renameError(const std::shared_ptr<RenameInput>& input, platform::Error* error);
    std::uint32_t listDirError(const std::shared_ptr<ListDirInput>& input, platform::Error* error);
    std::uint32_t listDirExError(const std::shared_ptr<ListDirInput>& input, platform::Error* error);
    std::uint32_t getFileInfoError(const std::shared_ptr<GetFileInfoInput>& input, platform::Error* error);
    std::uint32_t mkDirError(const std::shared_ptr<MkDirInput>& input, platform::Error* error);
    std::uint32_t getDiskSizeError(const std::shared_ptr<GetDiskSizeInput>& input, platform::Error* error);
    std::uint32_t listByTypeError(const std::shared_ptr<ListByTypeInput>& input, platform::Error* error);
    std::uint32_t listSubDirError(const std::shared_ptr<ListSubDirInput>& input, platform::Error* error);
    std::uint32_t listSubDirContentError(const std::shared_ptr<ListSubDirContentInput>& input, platform::Error* error);
    bool checkParmlistDirError(const std::shared_ptr<ListDirInput>& input, platform::Error* error);
    bool dealRenamerenameInputUpdateContentInfoArrayUpdateCatalogInfoArrayRemoteDicErrorConfigInfoI(
        const std::shared_ptr<RenameInput>& input, FXArray& contents, FXArray& catalogs,
        const std::shared_ptr<FXDictionary>& remote, platform::Error* error,
        const std::shared_ptr<NDConfigInfo>& config, std::size_t i);
    // The listing preparation: all bits set on success, 0 on refusal.
    std::uint32_t fillSyncDirFileInfoDataAndGetDiskDataAndLastUpdateTimeWithListDirPathError(
        const std::shared_ptr<SyncDirFileInfoInput>& sync, const std::shared_ptr<GetDiskInput>& getDisk,
        Text* lastUpdateTime, const Text& path, platform::Error* error);
    // Refreshes the cached information of files and catalogs; nobody is called back.
    std::uint32_t getFileInfoAndCatalogInfoError(const std::vector<std::string>& fileIDs,
                                                 const std::vector<std::string>& catalogIDs, platform::Error* error);

    // --- outlinks and the link shorthands
    // A 1-based window: begin not 0 and at least -1, end not below begin, end at least 1 unless begin is -1.
    static bool isValidNumberWindow(std::int64_t begin, std::int64_t end);
    // A valid window with an order code 0 to 5; a begin of -1 becomes 1 to 200.
    static bool takeOrderedWindow(std::int64_t& begin, std::int64_t& end, std::int32_t orderType);
    std::uint32_t getOutLinksWithLinkReqError(const std::shared_ptr<GetOutLinkInput>& input, platform::Error* error);
    std::uint32_t getOutLinksListWithLinkReqError(const std::shared_ptr<GetOutLinkLstInput>& input,
                                                  platform::Error* error);
    std::uint32_t getOutLinksInfoWithLinkReqError(const std::shared_ptr<GetOutLinkInfoInput>& input,
                                                  platform::Error* error);
    std::uint32_t delOutLinksWithLinkIDsError(const std::shared_ptr<DelOutLinkInput>& input, platform::Error* error);
    std::uint32_t modOutLinkError(const std::shared_ptr<ModOutLinkInput>& input, platform::Error* error);
    std::uint32_t addLinkError(const std::shared_ptr<AddShareInput>& input, platform::Error* error);
    std::uint32_t delLinkError(const std::shared_ptr<DelShareInput>& input, platform::Error* error);
    std::uint32_t listLinkError(const std::shared_ptr<ListShareInput>& input, platform::Error* error);
    std::uint32_t directLinkError(const std::shared_ptr<DirectLinkInput>& input, platform::Error* error);

    // --- events, shares, user information, account services, rank, public accounts, feedback
    std::uint32_t newEventError(const std::shared_ptr<NewEventInput>& input, platform::Error* error);
    std::uint32_t getEventsError(const std::shared_ptr<GetEventsInput>& input, platform::Error* error);
    std::uint32_t undoEventError(const std::shared_ptr<UndoEventInput>& input, platform::Error* error);
    std::uint32_t queryUserInfosError(const std::shared_ptr<QueryUserInfosReq>& input, platform::Error* error);
    std::uint32_t inviteShareError(const std::shared_ptr<InviteShareInput>& input, platform::Error* error);
    std::uint32_t cancelShareError(const std::shared_ptr<CancelShareInput>& input, platform::Error* error);
    std::uint32_t getShareListError(const std::shared_ptr<GetShareListInput>& input, platform::Error* error);
    std::uint32_t getShareInfoError(const std::shared_ptr<GetShareInfoInput>& input, platform::Error* error);
    std::uint32_t leaveShareError(const std::shared_ptr<LeaveShareInput>& input, platform::Error* error);
    std::uint32_t replyShareError(const std::shared_ptr<ReplyShareInput>& input, platform::Error* error);
    std::uint32_t createFileLinkError(const std::shared_ptr<CreateFileLinkInput>& input, platform::Error* error);
    std::uint32_t setSvcSettingError(const std::shared_ptr<SetSvcSettingInput>& input, platform::Error* error);
    std::uint32_t getSvcSettingError(const std::shared_ptr<GetSvcSettingInput>& input, platform::Error* error);
    std::uint32_t getLoginRecError(const std::shared_ptr<GetLoginRecInput>& input, platform::Error* error);
    std::uint32_t delLoginRecError(const std::shared_ptr<DelLoginRecInput>& input, platform::Error* error);
    std::uint32_t getAppBackupStatusError(const std::shared_ptr<GetAppBackupStatusInput>& input, platform::Error* error);
    std::uint32_t updateAppBackupListError(const std::shared_ptr<UpdateAppBackupListInput>& input, platform::Error* error);
    std::uint32_t getAppBackupListError(const std::shared_ptr<GetAppBackupListInput>& input, platform::Error* error);
    std::uint32_t sendNotifySMSError(const std::shared_ptr<SendNotifySMSInput>& input, platform::Error* error);
    std::uint32_t sendNotifyEmailError(const std::shared_ptr<SendNotifyEmailInput>& input, platform::Error* error);
    std::uint32_t recordOprLogExError(const std::shared_ptr<RecordOprLogExInput>& input, platform::Error* error);
    std::uint32_t getUsrRankError(const std::shared_ptr<GetUsrRankInput>& input, platform::Error* error);
    std::uint32_t getLevelError(const std::shared_ptr<GetLevelInput>& input, platform::Error* error);
    std::uint32_t getUsrTaskError(const std::shared_ptr<GetUsrTaskInput>& input, platform::Error* error);
    std::uint32_t reportRankOprError(const std::shared_ptr<ReportRankOprInput>& input, platform::Error* error);
    std::uint32_t getPubAccError(const std::shared_ptr<GetPubAccInput>& input, platform::Error* error);
    std::uint32_t crtSubPubAccError(const std::shared_ptr<CrtSubPubAccInput>& input, platform::Error* error);
    std::uint32_t getPubAccModRecordError(const std::shared_ptr<GetPubAccModRecordInput>& input, platform::Error* error);
    std::uint32_t feedbackFileUploadError(const std::shared_ptr<FeedbackFileUploadInput>& input, platform::Error* error);
    std::uint32_t feedbackError(const std::shared_ptr<FeedbackInput>& input, platform::Error* error);
    // Two steps: the upload address from the feedback service, then the file.
    std::uint32_t feedbackUploadError(const std::shared_ptr<FeedbackUploadInput>& input, platform::Error* error);

    // --- the application lock. The login and the password change ask the
    // service; the other six answer at once on the calling thread with their
    // fixed reply and number, and never touch `error`.
    std::uint32_t getAppLoginStatusError(const std::shared_ptr<GetAppLoginStatusInput>& input, platform::Error* error);
    std::uint32_t appLoginError(const std::shared_ptr<AppLoginInput>& input, platform::Error* error);
    std::uint32_t appLogoutError(const std::shared_ptr<AppLogoutInput>& input, platform::Error* error);
    std::uint32_t setAppPwdError(const std::shared_ptr<SetAppPwdInput>& input, platform::Error* error);
    std::uint32_t getAppPwdError(const std::shared_ptr<GetAppPwdInput>& input, platform::Error* error);
    std::uint32_t setPwdForgotError(const std::shared_ptr<SetPwdForgotReq>& input, platform::Error* error);
    std::uint32_t getPwdQuestionError(const std::shared_ptr<GetPwdQuestionReq>& input, platform::Error* error);
    std::uint32_t findPwdError(const std::shared_ptr<FindPwdReq>& input, platform::Error* error);

    // --- the marketing service (missions, reports, push messages, adverts)
    std::uint32_t getMissionInfoError(const std::shared_ptr<GetMissionInfoInput>& input, platform::Error* error);
    std::uint32_t rptMissionError(const std::shared_ptr<RptMissionInput>& input, platform::Error* error);
    std::uint32_t rptInvitationError(const std::shared_ptr<RptInvitationInput>& input, platform::Error* error);
    std::uint32_t rptClickMsgError(const std::shared_ptr<RptClickMsgInput>& input, platform::Error* error);
    std::uint32_t getPushMsgError(const std::shared_ptr<GetPushMsgInput>& input, platform::Error* error);
    std::uint32_t getAdvertError(const std::shared_ptr<GetAdvertInput>& input, platform::Error* error);

    // --- the message store and the SMS backup
    std::uint32_t addMsgInputWithReqError(const std::shared_ptr<AddMsgInput>& input, platform::Error* error);
    std::uint32_t addMultiMsgInputWithReqError(const std::shared_ptr<AddMultiMsgInput>& input, platform::Error* error);
    std::uint32_t delCatalogMsgInputWithReqError(const std::shared_ptr<DelCatalogMsgInput>& input,
                                                 platform::Error* error);
    // A begin of -1 is rewritten to the page 1 to 200 in the caller's record.
    std::uint32_t getUniMsgInputWithReqError(const std::shared_ptr<GetUniMsgInput>& input, platform::Error* error);
    std::uint32_t getUniMsgByIDInputWithReqError(const std::shared_ptr<GetUniMsgByIDInput>& input,
                                                 platform::Error* error);
    std::uint32_t getMsgContactsError(const std::shared_ptr<GetMsgContactsInput>& input, platform::Error* error);
    std::uint32_t mgtMessageInfoError(const std::shared_ptr<MgtMessageInfoInput>& input, platform::Error* error);
    // Batches of 200, one request at a time, a callback after each.
    std::uint32_t addSmsError(const std::shared_ptr<AddSmsInput>& input, platform::Error* error);
    std::uint32_t delSmsError(const std::shared_ptr<DelSmsInput>& input, platform::Error* error);
    std::uint32_t listSmsError(const std::shared_ptr<ListSmsInput>& input, platform::Error* error);

    // --- the contacts backup. Refusals: code 8 for a local file or folder
    // that does not exist, 6 for values out of range; no manager notice for
    // a failed step.
    std::uint32_t pbToFilesAndError(const std::shared_ptr<PBToFilesInput>& input, platform::Error* error);
    std::uint32_t pbFileRestoreAndError(const std::shared_ptr<PBFileRestoreInput>& input, platform::Error* error);
    std::uint32_t PBFileValidateAndError(const std::shared_ptr<PBFileValidateInput>& input, platform::Error* error);
    // Lists the contacts-backup folder.
    std::uint32_t pbPreFilesListAndError(const std::shared_ptr<PBFilesListInput>& input, platform::Error* error);
    // The backups of the folder: their index files, fetched into localPath.
    std::uint32_t pbFilesListAndError(const std::shared_ptr<PBFilesListInput>& input, platform::Error* error);
    std::uint32_t pbFileDeleteActionAndError(const std::shared_ptr<PBFileDeleteInput>& input, platform::Error* error);
    std::uint32_t uploadAddressBackupFilesToServerWithReqAndError(const std::shared_ptr<PBFileUploadInput>& input,
                                                                  platform::Error* error);
    std::uint32_t downloadAddressBackupFilesFromServerWithReqAndError(const std::shared_ptr<PBFileDownloadInput>& input,
                                                                      platform::Error* error);
    // Once per contacts-backup session: a cancelled upload that reached the
    // server deletes that backup there; a cancelled download that fetched a
    // file removes its folder.
    void contactFinalLogic(const std::shared_ptr<FXSessionBase>& session);

    // --- controlling a running contacts backup or restore; all bits set in every case
    std::uint32_t pauseBackUpTaskError(std::uint32_t sequence, platform::Error* error);
    std::uint32_t pauseRestoreTaskError(std::uint32_t sequence, platform::Error* error);
    std::uint32_t cancelBackUpTaskError(std::uint32_t sequence, platform::Error* error);
    std::uint32_t cancelRestoreTaskError(std::uint32_t sequence, platform::Error* error);
    std::uint32_t resumeTaskError(std::uint32_t sequence, platform::Error* error);

    // Deletes a cancelled upload's server task; the transfer engine installs it.
    static void setProcessCancelUploadTaskHook(CancelUploadTaskHook hook);

    // --- transfers: uploads, downloads, thumbnails, URL downloads and their single steps
    // Registers the transfer actions and codec and fills the cancel hook (the constructor calls it).
    static void registerTransferActions();
    std::uint32_t putFileError(const std::shared_ptr<PutFileInput>& input, platform::Error* error);
    std::uint32_t getFileError(const std::shared_ptr<GetFileInput>& input, platform::Error* error);
    std::uint32_t getThumbError(const std::shared_ptr<GetThumbInput>& input, platform::Error* error);
    std::uint32_t getFileFromURLError(const std::shared_ptr<GetFileFromURLInput>& input, platform::Error* error);
    // Both answer all bits set whatever happens.
    std::uint32_t pauseTransferError(std::uint32_t sequence, platform::Error* error);
    std::uint32_t cancelTransferError(std::uint32_t sequence, platform::Error* error);
    std::uint32_t addOffLineTaskError(const std::shared_ptr<AddOffLineTaskInput>& input, platform::Error* error);
    std::uint32_t delUpLoadTaskError(const std::shared_ptr<DelUploadtaskInput>& input, platform::Error* error);
    std::uint32_t downloadRequestError(const std::shared_ptr<DownloadRequestInput>& input, platform::Error* error);
    std::uint32_t getOfflineError(const std::shared_ptr<GetOffLineTaskInput>& input, platform::Error* error);
    std::uint32_t pcDownloadFileError(const std::shared_ptr<PcDownloadFileInput>& input, platform::Error* error);
    std::uint32_t pcUploadFileRequestError(const std::shared_ptr<PcUploadFileRequestInput>& input, platform::Error* error);
    std::uint32_t pcUploadFileError(const std::shared_ptr<PcUploadFileInput>& input, platform::Error* error);
    std::uint32_t syncUploadTaskInfoError(const std::shared_ptr<SyncUploadTaskInfoInput>& input, platform::Error* error);
    std::uint32_t upDateOffLineError(const std::shared_ptr<UpdateOffLineTaskInput>& input, platform::Error* error);

    // The inner operations of the retrying actions, and the transfer building blocks.
    std::uint32_t innerPutFileError(const std::shared_ptr<PutFileInput>& input, platform::Error* error);
    std::uint32_t innerGetFileError(const std::shared_ptr<GetFileInput>& input, platform::Error* error);
    std::uint32_t innerGetFileFromURLError(const std::shared_ptr<GetFileFromURLInput>& input, platform::Error* error);
    void ConvertUploadInfoToParentCatalogIDToContentNameToContentID(const std::shared_ptr<PutFileInput>& input,
                                                                   std::string* parentCatalogID,
                                                                   std::string* contentName, std::string* contentID);
    void ConvertDownLoadInfoToContentID(const std::shared_ptr<GetFileInput>& input, std::string* contentID);
    void ConvertGetThumbInfoToThumbUrl(const std::shared_ptr<GetThumbInput>& input, std::string* thumbUrl);
    void processCancelUploadTaskWithFileName(const std::string& taskID, const std::string& fileName);
    std::uint32_t putFileWithNewTypeError(const std::shared_ptr<PutFileInput>& input, platform::Error* error);
    std::uint32_t putFileResumeError(const std::shared_ptr<PutFileInput>& input, platform::Error* error);
    std::uint32_t getUploadInfoError(const std::shared_ptr<PutFileInput>& input, platform::Error* error);
    std::uint32_t getUploadInfoByPcUploadRequestError(const std::shared_ptr<PutFileInput>& input, platform::Error* error);
    std::uint32_t getUploadInfoBySyncUploadtaskWithContentIDAndTaskIDError(const std::shared_ptr<PutFileInput>& input,
                                                                          const std::string& contentID,
                                                                          const std::string& taskID,
                                                                          platform::Error* error);
    std::uint32_t getDownLoadInfoError(const std::shared_ptr<GetFileInput>& input, platform::Error* error);
    bool createUploadWithLocalPathWithParentCatalogIDWithOperatinWithOldContentIDWithExifCreateTimeUploadFileRequestDataError(
        const Text& contentName, const Text& localPath, const Text& parentCatalogID, std::int64_t operation,
        const Text& oldContentID, const Text& exifCreateTime, const std::shared_ptr<PcUploadFileRequestInput>& request,
        platform::Error* error);
    bool createUploadWithLocalPathWithParentCatalogIDWithOperatinWithOldContentIDWithExifCreateTimeUploadFileRequestDataPcUploadFileDataError(
        const Text& contentName, const Text& localPath, const Text& parentCatalogID, std::int64_t operation,
        const Text& oldContentID, const Text& exifCreateTime, const std::shared_ptr<PcUploadFileRequestInput>& request,
        const std::shared_ptr<PcUploadFileInput>& upload, platform::Error* error);
    bool createDownLoadWithLocalPathDownloadRequestDataDownloadFileData(const Text& contentID, const Text& localPath,
                                                                       const std::shared_ptr<DownloadRequestInput>& request,
                                                                       const std::shared_ptr<PcDownloadFileInput>& download);
    bool createSecondStageWithLocalPathWithOperTypeDownloadDataError(const Text& url, const Text& localPath,
                                                                     std::int32_t operType,
                                                                     const std::shared_ptr<PcDownloadFileInput>& download,
                                                                     platform::Error* error);
    // Purges expired upload records and retries the server deletions that failed.
    void clearHistoryTransTask();

    // --- the framework's events
    void applicationDidLogin(const FXId& extendInfo) override;
    void applicationDidLogout() override;
    void oAuthWillClean();

private:
    static std::shared_ptr<FXGeneralActionBase> namedActionOfClass(const std::string& className);

    // One step of a contacts-backup operation and its done logic.
    struct ContactStep {
        ContactStep(const char* action, const char* trace = nullptr, const char* failureDomain = nullptr,
                    std::function<bool(const NDOperationSession&)> again = {}, bool withDomain = false)
            : actionClass(action), failureTrace(trace), domain(failureDomain), more(std::move(again)),
              namesDomain(withDomain) {}
        const char* actionClass;
        // Traced on a failure in `domain` (any domain when nullptr); nullptr: none.
        const char* failureTrace = nullptr;
        const char* domain = nullptr;
        // After a success the step runs again while this answers true.
        std::function<bool(const NDOperationSession&)> more;
        // The trace names the failure's domain and code.
        bool namesDomain = false;
    };
    template <class T>
    std::uint32_t startContactOperation(const std::vector<ContactStep>& steps, NDSessionKey<T> key,
                                        const std::shared_ptr<std::type_identity_t<T>>& input, std::int64_t kind,
                                        const std::string& source) {
        return startContactOperationWithInput(steps, key, input, kind, source);
    }
    std::uint32_t startContactOperationWithInput(const std::vector<ContactStep>& steps, NDAnySessionKey key,
                                                 const std::shared_ptr<NDRequestBase>& input, std::int64_t kind,
                                                 const std::string& source);
    // What the typed starts do, once they have checked the input's type against the key's.
    std::uint32_t startOperationWithInput(const std::string& actionClass, NDAnySessionKey key,
                                          const std::shared_ptr<NDRequestBase>& input, bool valid,
                                          platform::Error* error, const std::string& source, const char* refusalTrace,
                                          const char* ownDoneLogic);
    std::uint32_t runSessionWithStoredInput(const std::shared_ptr<NDOperationSession>& session,
                                            const std::shared_ptr<FXGeneralActionBase>& mainAction,
                                            NDAnySessionKey key, const std::shared_ptr<NDRequestBase>& input,
                                            const char* ownDoneLogic);
    static bool checkFilesListInput(const std::shared_ptr<PBFilesListInput>& input, platform::Error* error,
                                    const char* purpose);
    template <class Request, class Input>
    std::uint32_t copyOrMove(const std::shared_ptr<Input>& input, platform::Error* error, bool copy,
                             NDSessionKey<Request> requestKey, NDSessionKey<Input> inputKey);
    std::uint32_t listDirWith(const std::shared_ptr<ListDirInput>& input, platform::Error* error, bool ex);
};
