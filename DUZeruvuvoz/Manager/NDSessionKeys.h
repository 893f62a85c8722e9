/*
 * Gives a string-keyed store compile-time types: each constant ties a name to a class, and record,
 * setRecord, value and setValue deduce T from the constant they are passed. Only the name travels
 * on to the session's map, so two constants with one name reach one slot, whatever their classes.
 * The constants hold no state of their own; the records live in each session. The classes are
 * merely declared, which keeps the model headers out of files that need just a key.
 * NDOperationSession.h does not include the keys in turn, so its accessor for one of them is
 * defined in the .cpp.
 */
#pragma once
// The records an operation session keeps, each under its name and with its
// type, so that reading or storing one under a wrong name or type fails to
// compile. An operation's input is stored under its key when the operation
// starts; its steps read it, and the intermediate requests and outputs they
// make, under the same keys.
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "FXCore/X/Foundation/FXTypes.h"

// catalogs and contents
class AdvanceSearchInput;
// A declaration is enough here, since NDSessionKey stores a name and uses T as a tag. Code that
// makes a record or reads its members includes the class's own header. A new class has to be
// declared before the key that names it, or the template argument is unknown.
class CopyContentCatalogInput;
class CopyInput;
class CreatCatalogInput;
class CreatMultiCatalogInput;
class DelCatalogContentInput;
class DeleteInput;
class GetAllContentInfosBySuffixInput;
class GetCatalogInfosInput;
class GetContentInfoInput;
class GetContentInfosByTypeInput;
class GetDiskInfoInput;
class GetDiskInput;
class GetDiskSizeInput;
class GetFileInfoInput;
class GetMultiCtnThbnlURLsInput;
class GetUserPresetIDInput;
class GetWholeCatalogInput;
class ListByTypeInput;
class ListDirInput;
class ListSubDirContentInput;
class ListSubDirInput;
class MgtVirDirInfoInput;
class MkDirInput;
class MoveContentCatalogInput;
class MoveInput;
class MultiGetCatalogInfosInput;
class QryCtnCtlgCountInput;
class RenameInput;
class SearchCtlgCntntInput;
class SearchInput;
class SimpleSearchInput;
class SyncDirFileInfoInput;
class UpdateCatalogInfoInput;
class UpdateContentInfoInput;
// messages and links
class AddMsgInput;
class AddMultiMsgInput;
class DelCatalogMsgInput;
class DelOutLinkInput;
class GetMsgContactsInput;
class GetOutLinkInfoInput;
class GetOutLinkInput;
class GetOutLinkLstInput;
class GetUniMsgByIDInput;
class GetUniMsgInput;
class MgtMessageInfoInput;
class ModOutLinkInput;
class AddSmsInput;
class DelShareInput;
class DelSmsInput;
class DirectLinkInput;
class ListShareInput;
class ListSmsInput;
// contacts backup
class PBFileDeleteInput;
class PBFileDeleteOutput;
class PBFileDownloadInput;
class PBFileDownloadOutput;
class PBFileRestoreInput;
class PBFileUploadInput;
class PBFileUploadOutput;
class PBFileValidateInput;
class PBFilesListInput;
class PBFilesListOutput;
class PBToFilesInput;
// services (shares, events, settings, backups, ranks, feedback)
class CancelShareInput;
class CreateFileLinkInput;
class CrtSubPubAccInput;
class DelLoginRecInput;
class FeedbackFileUploadInput;
class FeedbackInput;
class GetAppBackupListInput;
class GetAppBackupStatusInput;
class GetEventsInput;
class GetLevelInput;
class GetLoginRecInput;
class GetPubAccInput;
class GetPubAccModRecordInput;
class GetShareInfoInput;
class GetShareListInput;
class GetSvcSettingInput;
class GetUsrRankInput;
class GetUsrTaskInput;
class InviteShareInput;
class LeaveShareInput;
class NewEventInput;
class QueryUserInfosReq;
class RecordOprLogExInput;
class ReplyShareInput;
class ReportRankOprInput;
class SendNotifyEmailInput;
class SendNotifySMSInput;
class SetSvcSettingInput;
class UndoEventInput;
class UpdateAppBackupListInput;
// missions and pushed messages
class GetAdvertInput;
class GetMissionInfoInput;
class GetPushMsgInput;
class RptClickMsgInput;
class RptInvitationInput;
class RptMissionInput;
// the application lock
class AppLoginInput;
class AppLogoutInput;
class FindPwdReq;
class GetAppLoginStatusInput;
class GetAppPwdInput;
class GetPwdQuestionReq;
class SetAppPwdInput;
class SetPwdForgotReq;
// transfers
class AddOffLineTaskInput;
class DelUploadtaskInput;
class DownloadRequestInput;
class GetOffLineTaskInput;
class PcDownloadFileInput;
class PcUploadFileInput;
class PcUploadFileRequestInput;
class PcUploadFileRequestOutput;
class SyncUploadTaskInfoInput;
class UpdateOffLineTaskInput;

namespace ndkey {
// --- catalogs and contents
inline constexpr NDSessionKey<AdvanceSearchInput> advanceSearchInput{"advanceSearchInput"};
// The name says cpy where the class says Copy. Lookup goes by the name, so a search for the
// class's spelling can miss places that use the key.
inline constexpr NDSessionKey<CopyContentCatalogInput> cpyContentCatalogInput{"cpyContentCatalogInput"};
inline constexpr NDSessionKey<CopyInput> cpyInput{"cpyInput"};
inline constexpr NDSessionKey<CreatCatalogInput> creatCatalogInput{"creatCatalogInput"};
// inline gives the whole program one object per key, though many source files may include it. The
// names are string literals, which last as long as the program, so NDAnySessionKey can keep the
// bare pointer.
inline constexpr NDSessionKey<CreatMultiCatalogInput> creatMultiCatalogInput{"creatMultiCatalogInput"};
inline constexpr NDSessionKey<DelCatalogContentInput> delCatalogContentInput{"delCatalogContentInput"};
inline constexpr NDSessionKey<DeleteInput> deleteInput{"deleteInput"};
inline constexpr NDSessionKey<GetAllContentInfosBySuffixInput> getAllContentInfosBySuffixInput{
    "getAllContentInfosBySuffixInput"};
inline constexpr NDSessionKey<GetCatalogInfosInput> getCatalogInfosInput{"getCatalogInfosInput"};
inline constexpr NDSessionKey<GetContentInfoInput> getContentInfoInput{"getContentInfoInput"};
inline constexpr NDSessionKey<GetContentInfosByTypeInput> getContentInfosByTypeInput{"getContentInfosByTypeInput"};
inline constexpr NDSessionKey<GetDiskInfoInput> getDiskInfoInput{"getDiskInfoInput"};
inline constexpr NDSessionKey<GetDiskInput> getDiskInput{"getDiskInput"};
inline constexpr NDSessionKey<GetDiskSizeInput> getDiskSizeInput{"getDiskSizeInput"};
// Written with a small f. The map compares names exactly, so getFileInfoInput would be a different
// slot.
inline constexpr NDSessionKey<GetFileInfoInput> getfileInfoInput{"getfileInfoInput"};
inline constexpr NDSessionKey<GetMultiCtnThbnlURLsInput> getMultiCtnThbnlURLsInput{"getMultiCtnThbnlURLsInput"};
// The session's own getter and setter for this record use this key, so
// record(ndkey::getUserPresetIDInput) and getUserPresetIDInput() read the same slot. Inside the
// class the ndkey:: prefix is needed, because the member function hides the plain name.
inline constexpr NDSessionKey<GetUserPresetIDInput> getUserPresetIDInput{"getUserPresetIDInput"};
inline constexpr NDSessionKey<GetWholeCatalogInput> getWholeCatalogInput{"getWholeCatalogInput"};
inline constexpr NDSessionKey<ListByTypeInput> listByTypeInput{"listByTypeInput"};
inline constexpr NDSessionKey<ListDirInput> listDirInput{"listDirInput"};
inline constexpr NDSessionKey<ListSubDirContentInput> listSubDirContentInput{"listSubDirContentInput"};
// Close to the key above but with another type: record(listSubDirInput) gives a pointer to
// ListSubDirInput, which does not convert to a pointer to ListSubDirContentInput unless the first
// class derives from the second.
inline constexpr NDSessionKey<ListSubDirInput> listSubDirInput{"listSubDirInput"};
inline constexpr NDSessionKey<MgtVirDirInfoInput> mgtVirDirInfoInput{"mgtVirDirInfoInput"};
inline constexpr NDSessionKey<MkDirInput> mkDirInput{"mkDirInput"};
inline constexpr NDSessionKey<MoveContentCatalogInput> moveContentCatalogInput{"moveContentCatalogInput"};
inline constexpr NDSessionKey<MoveInput> moveInput{"moveInput"};
inline constexpr NDSessionKey<MultiGetCatalogInfosInput> multiGetCatalogInfosInput{"multiGetCatalogInfosInput"};
inline constexpr NDSessionKey<QryCtnCtlgCountInput> qryCtnCtlgCountInput{"qryCtnCtlgCountInput"};
inline constexpr NDSessionKey<RenameInput> renameInput{"renameInput"};
inline constexpr NDSessionKey<SearchCtlgCntntInput> searchCtlgCntntInput{"searchCtlgCntntInput"};
inline constexpr NDSessionKey<SearchInput> searchInput{"searchInput"};
inline constexpr NDSessionKey<SimpleSearchInput> simpleSearchInput{"simpleSearchInput"};
inline constexpr NDSessionKey<SyncDirFileInfoInput> syncDirFileInfoInput{"syncDirFileInfoInput"};
inline constexpr NDSessionKey<UpdateCatalogInfoInput> updateCatalogInfoInput{"updateCatalogInfoInput"};
inline constexpr NDSessionKey<UpdateContentInfoInput> updateContentInfoInput{"updateContentInfoInput"};
// A search's nodes handed back so far, over its pages.
inline constexpr NDSessionValueKey<std::int64_t> searchProcessedCount{"searchProcessedCount"};
// A rename's folders and files still to rename, the next one first.
inline constexpr NDSessionValueKey<FXArray> updateCatalogInfoArray{"updateCatalogInfoArray"};
// Folders and files wait in two lists under two names, so one can run out while the other still
// has items. value() returns an FXArray constructed from the stored one, so a step that takes the
// first item off stores the shortened list back with setValue for the next step to go by. A value
// key does not convert to NDAnySessionKey, so recordObject cannot fetch it.
inline constexpr NDSessionValueKey<FXArray> updateContentInfoArray{"updateContentInfoArray"};

// --- messages and links
inline constexpr NDSessionKey<AddMsgInput> addMsgInput{"addMsgInput"};
inline constexpr NDSessionKey<AddMultiMsgInput> addMultiMsgInput{"addMultiMsgInput"};
inline constexpr NDSessionKey<DelCatalogMsgInput> delCatalogMsgInput{"delCatalogMsgInput"};
inline constexpr NDSessionKey<GetMsgContactsInput> getMsgContactsInput{"getMsgContactsInput"};
inline constexpr NDSessionKey<GetUniMsgByIDInput> getUniMsgByIDInput{"getUniMsgByIDInput"};
inline constexpr NDSessionKey<GetUniMsgInput> getUniMsgInput{"getUniMsgInput"};
inline constexpr NDSessionKey<MgtMessageInfoInput> mgtMessageInfoInput{"mgtMessageInfoInput"};
// This constant, getOutLinkLstReq and getOutLinkReq end in Req although their classes end in
// Input; getOutLinkInfoInput and modOutLinkInput keep the class's ending.
inline constexpr NDSessionKey<DelOutLinkInput> delOutLinkReq{"delOutLinkReq"};
inline constexpr NDSessionKey<GetOutLinkInfoInput> getOutLinkInfoInput{"getOutLinkInfoInput"};
inline constexpr NDSessionKey<GetOutLinkLstInput> getOutLinkLstReq{"getOutLinkLstReq"};
inline constexpr NDSessionKey<GetOutLinkInput> getOutLinkReq{"getOutLinkReq"};
inline constexpr NDSessionKey<ModOutLinkInput> modOutLinkInput{"modOutLinkInput"};
// The text messages' and the link lists' inputs keep the stored name these operations share.
inline constexpr NDSessionKey<AddSmsInput> addSmsInput{"requestBaseData"};
// Six keys share the name requestBaseData, so a session holds one of these records at a time.
// Storing an AddSmsInput and then a DelSmsInput leaves one entry, the DelSmsInput; reading through
// addSmsInput afterwards still compiles, and the outcome is left to FXCast at run time. The
// session's public member requestBaseData is a separate field and is not changed by these keys.
inline constexpr NDSessionKey<DelSmsInput> delSmsInput{"requestBaseData"};
inline constexpr NDSessionKey<ListSmsInput> listSmsInput{"requestBaseData"};
// Clearing through one of the six clears the slot for them all. Pass an empty shared_ptr of the
// key's class to setRecord: a bare nullptr does not compile, as T cannot be deduced from it.
inline constexpr NDSessionKey<DelShareInput> delShareInput{"requestBaseData"};
inline constexpr NDSessionKey<DirectLinkInput> directLinkInput{"requestBaseData"};
inline constexpr NDSessionKey<ListShareInput> listShareInput{"requestBaseData"};

// --- contacts backup: the operation's input and its steps' outputs
inline constexpr NDSessionKey<PBFileDeleteInput> pbFileDeleteInput{"pbFileDeleteInput"};
// Input and output have a name each, so storing the output leaves the input in place for the steps
// that follow.
inline constexpr NDSessionKey<PBFileDeleteOutput> pbFileDeleteOutput{"pbFileDeleteOutput"};
inline constexpr NDSessionKey<PBFileDownloadInput> pbFileDownloadInput{"pbFileDownloadInput"};
inline constexpr NDSessionKey<PBFileDownloadOutput> pbFileDownloadOutput{"pbFileDownloadOutput"};
// pbFileRestoreInput, pbFileValidateInput and pbToFilesInput have no output key beside them,
// unlike delete, download, upload and list, whose outputs have slots of their own.
inline constexpr NDSessionKey<PBFileRestoreInput> pbFileRestoreInput{"pbFileRestoreInput"};
inline constexpr NDSessionKey<PBFileUploadInput> pbFileUploadInput{"pbFileUploadInput"};
inline constexpr NDSessionKey<PBFileUploadOutput> pbFileUploadOutput{"pbFileUploadOutput"};
inline constexpr NDSessionKey<PBFileValidateInput> pbFileValidateInput{"pbFileValidateInput"};
inline constexpr NDSessionKey<PBFilesListInput> pbFilesListInput{"pbFilesListInput"};
inline constexpr NDSessionKey<PBFilesListOutput> pbFilesListOutput{"pbFilesListOutput"};
inline constexpr NDSessionKey<PBToFilesInput> pbToFilesInput{"pbToFilesInput"};

// --- services (shares, events, settings, backups, ranks, feedback)
inline constexpr NDSessionKey<CancelShareInput> cancelShareInput{"cancelShareInput"};
inline constexpr NDSessionKey<CreateFileLinkInput> createFileLinkInput{"createFileLinkInput"};
inline constexpr NDSessionKey<CrtSubPubAccInput> crtSubPubAccInput{"crtSubPubAccInput"};
inline constexpr NDSessionKey<DelLoginRecInput> delLoginRecInput{"delLoginRecInput"};
// The words are turned round against the class NewEventInput. Both spellings matter: the class is
// what the compiler checks, the name what the map looks up.
inline constexpr NDSessionKey<NewEventInput> eventNewInput{"eventNewInput"};
inline constexpr NDSessionKey<FeedbackFileUploadInput> feedbackFileUploadInput{"feedbackFileUploadInput"};
inline constexpr NDSessionKey<FeedbackInput> feedbackInput{"feedbackInput"};
inline constexpr NDSessionKey<GetAppBackupListInput> getAppBackupListInput{"getAppBackupListInput"};
inline constexpr NDSessionKey<GetAppBackupStatusInput> getAppBackupStatusInput{"getAppBackupStatusInput"};
inline constexpr NDSessionKey<GetEventsInput> getEventsInput{"getEventsInput"};
inline constexpr NDSessionKey<GetLevelInput> getLevelInput{"getLevelInput"};
inline constexpr NDSessionKey<GetLoginRecInput> getLoginRecInput{"getLoginRecInput"};
inline constexpr NDSessionKey<GetPubAccInput> getPubAccInput{"getPubAccInput"};
inline constexpr NDSessionKey<GetPubAccModRecordInput> getPubAccModRecordInput{"getPubAccModRecordInput"};
inline constexpr NDSessionKey<GetShareInfoInput> getShareInfoInput{"getShareInfoInput"};
inline constexpr NDSessionKey<GetShareListInput> getShareListInput{"getShareListInput"};
inline constexpr NDSessionKey<GetSvcSettingInput> getSvcSettingInput{"getSvcSettingInput"};
inline constexpr NDSessionKey<GetUsrRankInput> getUsrRankInput{"getUsrRankInput"};
inline constexpr NDSessionKey<GetUsrTaskInput> getUsrTaskInput{"getUsrTaskInput"};
inline constexpr NDSessionKey<InviteShareInput> inviteShareInput{"inviteShareInput"};
inline constexpr NDSessionKey<LeaveShareInput> leaveShareInput{"leaveShareInput"};
inline constexpr NDSessionKey<QueryUserInfosReq> queryUserInfosIn{"queryUserInfosIn"};
inline constexpr NDSessionKey<RecordOprLogExInput> recordOprLogExInput{"recordOprLogExInput"};
inline constexpr NDSessionKey<ReplyShareInput> replyShareInput{"replyShareInput"};
inline constexpr NDSessionKey<ReportRankOprInput> reportRankOprInput{"reportRankOprInput"};
inline constexpr NDSessionKey<SendNotifyEmailInput> sendNotifyEmailInput{"sendNotifyEmailInput"};
inline constexpr NDSessionKey<SendNotifySMSInput> sendNotifySMSInput{"sendNotifySMSInput"};
inline constexpr NDSessionKey<SetSvcSettingInput> setSvcSettingInput{"setSvcSettingInput"};
inline constexpr NDSessionKey<UndoEventInput> undoEventInput{"undoEventInput"};
inline constexpr NDSessionKey<UpdateAppBackupListInput> updateAppBackupListInput{"updateAppBackupListInput"};

// --- missions and pushed messages
inline constexpr NDSessionKey<RptClickMsgInput> clickMsgInput{"clickMsgInput"};
inline constexpr NDSessionKey<GetAdvertInput> getAdvertInput{"getAdvertInput"};
inline constexpr NDSessionKey<GetMissionInfoInput> getMissionInfoInput{"getMissionInfoInput"};
inline constexpr NDSessionKey<GetPushMsgInput> getPushMsgInput{"getPushMsgInput"};
inline constexpr NDSessionKey<RptInvitationInput> rptInvitationInput{"rptInvitationInput"};
inline constexpr NDSessionKey<RptMissionInput> rptMissionInput{"rptMissionInput"};

// --- the application lock
inline constexpr NDSessionKey<AppLoginInput> appLoginIn{"appLoginIn"};
inline constexpr NDSessionKey<AppLogoutInput> appLogoutInput{"appLogoutInput"};
inline constexpr NDSessionKey<FindPwdReq> findPwdReq{"findPwdReq"};
// appLoginIn, this key and setAppPwdIn are cut to In where their classes end in Input.
// appLogoutInput and getAppPwdInput are not, so a login's key cannot be had from the logout's by
// swapping the word.
inline constexpr NDSessionKey<GetAppLoginStatusInput> getAppLoginStatusIn{"getAppLoginStatusIn"};
inline constexpr NDSessionKey<GetAppPwdInput> getAppPwdInput{"getAppPwdInput"};
inline constexpr NDSessionKey<GetPwdQuestionReq> getPwdQuestionReq{"getPwdQuestionReq"};
inline constexpr NDSessionKey<SetAppPwdInput> setAppPwdIn{"setAppPwdIn"};
inline constexpr NDSessionKey<SetPwdForgotReq> setPwdForgotReq{"setPwdForgotReq"};

// --- transfers
inline constexpr NDSessionKey<AddOffLineTaskInput> addOffLineTaskInput{"addOffLineTaskInput"};
inline constexpr NDSessionKey<DelUploadtaskInput> delUploadtaskInput{"delUploadtaskInput"};
// A capital L in the key and its name, a small one in the class. Readers and writers that go
// through this constant share one slot; a hand-written string with the class's spelling would miss
// it.
inline constexpr NDSessionKey<DownloadRequestInput> downLoadRequestInput{"downLoadRequestInput"};
inline constexpr NDSessionKey<GetOffLineTaskInput> getOffLineTaskInput{"getOffLineTaskInput"};
inline constexpr NDSessionKey<PcDownloadFileInput> pcDownloadFileInput{"pcDownloadFileInput"};
inline constexpr NDSessionKey<PcUploadFileInput> pcUploadFileInput{"pcUploadFileInput"};
inline constexpr NDSessionKey<PcUploadFileRequestInput> pcUploadFileRequestInput{"pcUploadFileRequestInput"};
// An upload keeps three records apart: pcUploadFileInput, pcUploadFileRequestInput and this
// output. Their names differ, so storing the request or the output does not replace the input.
inline constexpr NDSessionKey<PcUploadFileRequestOutput> pcUploadFileRequestOutput{"pcUploadFileRequestOutput"};
inline constexpr NDSessionKey<SyncUploadTaskInfoInput> syncUploadTaskInfoInput{"syncUploadTaskInfoInput"};
inline constexpr NDSessionKey<UpdateOffLineTaskInput> updateOffLineTaskInput{"updateOffLineTaskInput"};
// The length and compression of the upload range in flight.
inline constexpr NDSessionValueKey<std::int64_t> uploadRangeLength{"uploadRangeLength"};
// Length and flag are stored by two calls, each taking the session's lock for itself, so both have
// to be set before anything reads the pair. setValue deduces T from the key and from the value
// alike: setValue(ndkey::uploadRangeLength, 4096) does not compile, as one gives std::int64_t and
// the other int, while std::int64_t{4096} does. value() returns an optional, so a reader has to
// deal with the case where no range was stored.
inline constexpr NDSessionValueKey<bool> uploadRangeCompressed{"uploadRangeCompressed"};
}  // namespace ndkey
