/*
 * Checks the table that links action names to action objects, which is what lets code find an
 * action and its callbacks from plain text. The first test compares each family's registered names
 * with a handwritten table and looks every entry up both by type and by name. The second takes
 * actions by name and asks whether they answer the selectors listed for them. The third replaces
 * entries for the length of a scope and expects the earlier state afterwards. All three work on
 * the same lookup through NDManager::actionOfClass, so a replacement that outlived its scope could
 * change what another test finds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DUZeruvuvoz/Action/AccountActionRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/ClearCacheAction.h"
#include "DUZeruvuvoz/Action/Catalog/CopyAction.h"
#include "DUZeruvuvoz/Action/Catalog/CopyContentCatalogAction.h"
#include "DUZeruvuvoz/Action/Catalog/CreatCatalogAction.h"
#include "DUZeruvuvoz/Action/Catalog/CreatMultiCatalogAction.h"
#include "DUZeruvuvoz/Action/Catalog/DelCatalogContentAction.h"
#include "DUZeruvuvoz/Action/Catalog/DeleteAction.h"
#include "DUZeruvuvoz/Action/Catalog/GetDiskAction.h"
#include "DUZeruvuvoz/Action/Catalog/GetFileInfoAction.h"
#include "DUZeruvuvoz/Action/Catalog/GetUserPresetIDAction.h"
#include "DUZeruvuvoz/Action/Catalog/GetWholeCatalogAction.h"
#include "DUZeruvuvoz/Action/Catalog/ListByTypeAction.h"
#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"
#include "DUZeruvuvoz/Action/Catalog/ListDirExAction.h"
#include "DUZeruvuvoz/Action/Catalog/ListSubDirAction.h"
#include "DUZeruvuvoz/Action/Catalog/ListSubDirContentAction.h"
#include "DUZeruvuvoz/Action/Catalog/MgtVirDirInfoAction.h"
#include "DUZeruvuvoz/Action/Catalog/MkDirAction.h"
#include "DUZeruvuvoz/Action/Catalog/MoveAction.h"
#include "DUZeruvuvoz/Action/Catalog/MoveContentCatalogAction.h"
#include "DUZeruvuvoz/Action/Catalog/MultiGetCatalogFileInfosAction.h"
#include "DUZeruvuvoz/Action/Catalog/RenameAction.h"
#include "DUZeruvuvoz/Action/Catalog/SearchAction.h"
#include "DUZeruvuvoz/Action/Catalog/SyncDirFileInfoAction.h"
#include "DUZeruvuvoz/Action/Catalog/UpdateCatalogInfoAction.h"
#include "DUZeruvuvoz/Action/CatalogActionRegistry.h"
#include "DUZeruvuvoz/Action/Conf/DelLoginRecAction.h"
#include "DUZeruvuvoz/Action/Conf/FeedbackAction.h"
#include "DUZeruvuvoz/Action/Conf/FeedbackFileUploadAction.h"
#include "DUZeruvuvoz/Action/Conf/GetAppBackupListAction.h"
#include "DUZeruvuvoz/Action/Conf/GetAppBackupStatusAction.h"
#include "DUZeruvuvoz/Action/Conf/GetLoginRecAction.h"
#include "DUZeruvuvoz/Action/Conf/GetSvcSettingAction.h"
#include "DUZeruvuvoz/Action/Conf/RecordOprLogExAction.h"
#include "DUZeruvuvoz/Action/Conf/SendNotifyEmailAction.h"
#include "DUZeruvuvoz/Action/Conf/SendNotifySMSAction.h"
#include "DUZeruvuvoz/Action/Conf/SetSvcSettingAction.h"
#include "DUZeruvuvoz/Action/Conf/UpdateAppBackupListAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileDeleteAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileDownloadAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileRestoreAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileUploadAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileValidateAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFilesListAction.h"
#include "DUZeruvuvoz/Action/Contact/PBPreFilesListAction.h"
#include "DUZeruvuvoz/Action/Contact/PBToFilesAction.h"
#include "DUZeruvuvoz/Action/ContactActionRegistry.h"
#include "DUZeruvuvoz/Action/Content/AdvanceSearchAction.h"
#include "DUZeruvuvoz/Action/Content/GetAllContentInfosBySuffixAction.h"
#include "DUZeruvuvoz/Action/Content/GetCatalogInfosAction.h"
#include "DUZeruvuvoz/Action/Content/GetContentInfoAction.h"
#include "DUZeruvuvoz/Action/Content/GetContentInfosByTypeAction.h"
#include "DUZeruvuvoz/Action/Content/GetMutiCtnThbnlURLsAction.h"
#include "DUZeruvuvoz/Action/Content/QryCtnCtlgCountAction.h"
#include "DUZeruvuvoz/Action/Content/SearchCtlgCntntAction.h"
#include "DUZeruvuvoz/Action/Content/SimpleSearchAction.h"
#include "DUZeruvuvoz/Action/Content/UpdateContentInfoAction.h"
#include "DUZeruvuvoz/Action/DiskInfo/GetDiskInfoAction.h"
#include "DUZeruvuvoz/Action/DiskInfo/GetDiskSizeAction.h"
#include "DUZeruvuvoz/Action/Event/GetEventsAction.h"
#include "DUZeruvuvoz/Action/Event/NewEventAction.h"
#include "DUZeruvuvoz/Action/Event/UndoEventAction.h"
#include "DUZeruvuvoz/Action/LinkActionRegistry.h"
#include "DUZeruvuvoz/Action/Message/AddMsgAction.h"
#include "DUZeruvuvoz/Action/Message/AddMultiMsgAction.h"
#include "DUZeruvuvoz/Action/Message/AddSmsAction.h"
#include "DUZeruvuvoz/Action/Message/DelCatalogMsgAction.h"
#include "DUZeruvuvoz/Action/Message/DelSmsAction.h"
#include "DUZeruvuvoz/Action/Message/GetMsgContactsAction.h"
#include "DUZeruvuvoz/Action/Message/GetUniMsgAction.h"
#include "DUZeruvuvoz/Action/Message/GetUniMsgByIDAction.h"
#include "DUZeruvuvoz/Action/Message/ListSmsAction.h"
#include "DUZeruvuvoz/Action/Message/MgtMessageInfoAction.h"
#include "DUZeruvuvoz/Action/MessageActionRegistry.h"
#include "DUZeruvuvoz/Action/Mission/GetAdvertAction.h"
#include "DUZeruvuvoz/Action/Mission/GetMissionInfoAction.h"
#include "DUZeruvuvoz/Action/Mission/GetPushMsgAction.h"
#include "DUZeruvuvoz/Action/Mission/RptClickMsgAction.h"
#include "DUZeruvuvoz/Action/Mission/RptInvitation.h"
#include "DUZeruvuvoz/Action/Mission/RptMissionAction.h"
#include "DUZeruvuvoz/Action/NDAccountActions.h"
#include "DUZeruvuvoz/Action/NDCatalogActions.h"
#include "DUZeruvuvoz/Action/NDContactActions.h"
#include "DUZeruvuvoz/Action/NDLinkActions.h"
#include "DUZeruvuvoz/Action/NDMessageActions.h"
#include "DUZeruvuvoz/Action/Outlink/DelLinkAction.h"
#include "DUZeruvuvoz/Action/Outlink/DelOutLinksAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinkInfoAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinkLstAction.h"
#include "DUZeruvuvoz/Action/Outlink/GetOutLinksAction.h"
#include "DUZeruvuvoz/Action/Outlink/ListLinkAction.h"
#include "DUZeruvuvoz/Action/Outlink/ModOutLinkAction.h"
#include "DUZeruvuvoz/Action/Safe/AppLoginAction.h"
#include "DUZeruvuvoz/Action/Safe/AppLogoutAction.h"
#include "DUZeruvuvoz/Action/Safe/FindPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/GetAppPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/GetLoginStatusAction.h"
#include "DUZeruvuvoz/Action/Safe/GetPwdQuestionAction.h"
#include "DUZeruvuvoz/Action/Safe/SetAppPwdAction.h"
#include "DUZeruvuvoz/Action/Safe/SetPwdForgotAction.h"
#include "DUZeruvuvoz/Action/Share/CancelShareAction.h"
#include "DUZeruvuvoz/Action/Share/CreateFileLinkAction.h"
#include "DUZeruvuvoz/Action/Share/DirectLinkAction.h"
#include "DUZeruvuvoz/Action/Share/GetShareInfoAction.h"
#include "DUZeruvuvoz/Action/Share/GetShareListAction.h"
#include "DUZeruvuvoz/Action/Share/InviteShareAction.h"
#include "DUZeruvuvoz/Action/Share/LeaveShareAction.h"
#include "DUZeruvuvoz/Action/Share/ReplyShareAction.h"
#include "DUZeruvuvoz/Action/UserInfo/CrtSubPubAccAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetLevelAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetPubAccAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetPubAccModRecordAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetUsrRankAction.h"
#include "DUZeruvuvoz/Action/UserInfo/GetUsrTaskAction.h"
#include "DUZeruvuvoz/Action/UserInfo/QueryUserInfosAction.h"
#include "DUZeruvuvoz/Action/UserInfo/ReportRankOprAction.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/tests/NDActionStandIns.h"
#include "platform/foundation/Exception.h"

namespace {

// One expected row: the name a class must be registered under, paired with the object found
// through its C++ type. The two halves come from separate routes, so comparing them means
// something.
struct Entry {
    // Written out by hand rather than taken from the type, so renaming a class without its
    // registered name, or the reverse, shows up as a mismatch.
    const char* name;
    // Held through the common base so that rows for unrelated action classes fit in one vector. It
    // is filled while the table is being built, not when the loop reaches the row.
    std::shared_ptr<FXGeneralActionBase> byType;
};

// A registration list as the program has it, side by side with the rows the test expects from it.
struct Family {
    // Label for failure messages; no lookup uses it.
    const char* family;
    // What the family's own action list reports, in its order.
    std::vector<std::string> registered;
    // Expected rows, in the same order as `registered`; the order is part of the comparison.
    std::vector<Entry> entries;
};

}  // namespace

// Each family's classes by type and by the names sessions, traces and error
// domains carry: both reach the same instance, and each family's list holds
// exactly these names.
TEST(NDActionRegistry, EveryFamilysActionNameResolvesToItsClass) {
    // Comes before the table because building the rows already resolves actions by type, so the
    // manager should exist by then.
    NDManager::shareInstance();
    // Adding, removing or moving an action in one of the five registration lists needs the same
    // change here, at the same position. The string must match the class name letter for letter,
    // unusual spellings such as "CreatCatalogAction" and "GetMutiCtnThbnlURLsAction" included.
    // "RptInvitation" is the one entry without the "Action" ending.
    const std::vector<Family> families = {
    {"catalog", ndcatalog::CatalogActionList::names(),
     {
         {"CopyContentCatalogAction", fxActionOf<CopyContentCatalogAction>()},
         {"CreatCatalogAction", fxActionOf<CreatCatalogAction>()},
         {"CreatMultiCatalogAction", fxActionOf<CreatMultiCatalogAction>()},
         {"DelCatalogContentAction", fxActionOf<DelCatalogContentAction>()},
         {"GetDiskAction", fxActionOf<GetDiskAction>()},
         {"GetUserPresetIDAction", fxActionOf<GetUserPresetIDAction>()},
         {"GetWholeCatalogAction", fxActionOf<GetWholeCatalogAction>()},
         {"MgtVirDirInfoAction", fxActionOf<MgtVirDirInfoAction>()},
         {"MoveContentCatalogAction", fxActionOf<MoveContentCatalogAction>()},
         {"MultiGetCatalogFileInfosAction", fxActionOf<MultiGetCatalogFileInfosAction>()},
         {"SyncDirFileInfoAction", fxActionOf<SyncDirFileInfoAction>()},
         {"UpdateCatalogInfoAction", fxActionOf<UpdateCatalogInfoAction>()},
         {"AdvanceSearchAction", fxActionOf<AdvanceSearchAction>()},
         {"GetAllContentInfosBySuffixAction", fxActionOf<GetAllContentInfosBySuffixAction>()},
         {"GetCatalogInfosAction", fxActionOf<GetCatalogInfosAction>()},
         {"GetContentInfoAction", fxActionOf<GetContentInfoAction>()},
         {"GetContentInfosByTypeAction", fxActionOf<GetContentInfosByTypeAction>()},
         {"GetMutiCtnThbnlURLsAction", fxActionOf<GetMutiCtnThbnlURLsAction>()},
         {"QryCtnCtlgCountAction", fxActionOf<QryCtnCtlgCountAction>()},
         {"SearchCtlgCntntAction", fxActionOf<SearchCtlgCntntAction>()},
         {"SimpleSearchAction", fxActionOf<SimpleSearchAction>()},
         {"UpdateContentInfoAction", fxActionOf<UpdateContentInfoAction>()},
         {"GetDiskInfoAction", fxActionOf<GetDiskInfoAction>()},
         {"GetEventsAction", fxActionOf<GetEventsAction>()},
         {"NewEventAction", fxActionOf<NewEventAction>()},
         {"UndoEventAction", fxActionOf<UndoEventAction>()},
         {"ListDirExAction", fxActionOf<ListDirExAction>()},
         {"ListSubDirAction", fxActionOf<ListSubDirAction>()},
         {"ListByTypeAction", fxActionOf<ListByTypeAction>()},
         {"SearchAction", fxActionOf<SearchAction>()},
         {"RenameAction", fxActionOf<RenameAction>()},
         {"MoveAction", fxActionOf<MoveAction>()},
         {"MkDirAction", fxActionOf<MkDirAction>()},
         {"CopyAction", fxActionOf<CopyAction>()},
         {"GetDiskSizeAction", fxActionOf<GetDiskSizeAction>()},
         {"ListSubDirContentAction", fxActionOf<ListSubDirContentAction>()},
         {"ListDirAction", fxActionOf<ListDirAction>()},
         {"GetFileInfoAction", fxActionOf<GetFileInfoAction>()},
         {"DeleteAction", fxActionOf<DeleteAction>()},
         {"ClearCacheAction", fxActionOf<ClearCacheAction>()},
     }},
    {"link", ndlink::LinkActionList::names(),
     {
         {"GetOutLinksAction", fxActionOf<GetOutLinksAction>()},
         {"GetOutLinkLstAction", fxActionOf<GetOutLinkLstAction>()},
         {"GetOutLinkInfoAction", fxActionOf<GetOutLinkInfoAction>()},
         {"DelOutLinksAction", fxActionOf<DelOutLinksAction>()},
         {"ModOutLinkAction", fxActionOf<ModOutLinkAction>()},
         {"InviteShareAction", fxActionOf<InviteShareAction>()},
         {"CancelShareAction", fxActionOf<CancelShareAction>()},
         {"GetShareListAction", fxActionOf<GetShareListAction>()},
         {"GetShareInfoAction", fxActionOf<GetShareInfoAction>()},
         {"LeaveShareAction", fxActionOf<LeaveShareAction>()},
         {"ReplyShareAction", fxActionOf<ReplyShareAction>()},
         {"CreateFileLinkAction", fxActionOf<CreateFileLinkAction>()},
         {"DirectLinkAction", fxActionOf<DirectLinkAction>()},
         {"ListLinkAction", fxActionOf<ListLinkAction>()},
         {"DelLinkAction", fxActionOf<DelLinkAction>()},
     }},
    {"account", ndaccount::AccountActionList::names(),
     {
         {"SetSvcSettingAction", fxActionOf<SetSvcSettingAction>()},
         {"GetSvcSettingAction", fxActionOf<GetSvcSettingAction>()},
         {"GetLoginRecAction", fxActionOf<GetLoginRecAction>()},
         {"DelLoginRecAction", fxActionOf<DelLoginRecAction>()},
         {"GetAppBackupStatusAction", fxActionOf<GetAppBackupStatusAction>()},
         {"UpdateAppBackupListAction", fxActionOf<UpdateAppBackupListAction>()},
         {"GetAppBackupListAction", fxActionOf<GetAppBackupListAction>()},
         {"SendNotifySMSAction", fxActionOf<SendNotifySMSAction>()},
         {"SendNotifyEmailAction", fxActionOf<SendNotifyEmailAction>()},
         {"RecordOprLogExAction", fxActionOf<RecordOprLogExAction>()},
         {"FeedbackAction", fxActionOf<FeedbackAction>()},
         {"FeedbackFileUploadAction", fxActionOf<FeedbackFileUploadAction>()},
         {"QueryUserInfosAction", fxActionOf<QueryUserInfosAction>()},
         {"GetUsrRankAction", fxActionOf<GetUsrRankAction>()},
         {"GetLevelAction", fxActionOf<GetLevelAction>()},
         {"GetUsrTaskAction", fxActionOf<GetUsrTaskAction>()},
         {"ReportRankOprAction", fxActionOf<ReportRankOprAction>()},
         {"GetPubAccAction", fxActionOf<GetPubAccAction>()},
         {"CrtSubPubAccAction", fxActionOf<CrtSubPubAccAction>()},
         {"GetPubAccModRecordAction", fxActionOf<GetPubAccModRecordAction>()},
         {"GetLoginStatusAction", fxActionOf<GetLoginStatusAction>()},
         {"AppLoginAction", fxActionOf<AppLoginAction>()},
         {"AppLogoutAction", fxActionOf<AppLogoutAction>()},
         {"SetAppPwdAction", fxActionOf<SetAppPwdAction>()},
         {"GetAppPwdAction", fxActionOf<GetAppPwdAction>()},
         {"SetPwdForgotAction", fxActionOf<SetPwdForgotAction>()},
         {"GetPwdQuestionAction", fxActionOf<GetPwdQuestionAction>()},
         {"FindPwdAction", fxActionOf<FindPwdAction>()},
         {"GetMissionInfoAction", fxActionOf<GetMissionInfoAction>()},
         {"RptMissionAction", fxActionOf<RptMissionAction>()},
         {"RptInvitation", fxActionOf<RptInvitation>()},
         {"RptClickMsgAction", fxActionOf<RptClickMsgAction>()},
         {"GetPushMsgAction", fxActionOf<GetPushMsgAction>()},
         {"GetAdvertAction", fxActionOf<GetAdvertAction>()},
     }},
    {"message", ndmessage::MessageActionList::names(),
     {
         {"AddMsgAction", fxActionOf<AddMsgAction>()},
         {"AddMultiMsgAction", fxActionOf<AddMultiMsgAction>()},
         {"DelCatalogMsgAction", fxActionOf<DelCatalogMsgAction>()},
         {"GetUniMsgAction", fxActionOf<GetUniMsgAction>()},
         {"GetUniMsgByIDAction", fxActionOf<GetUniMsgByIDAction>()},
         {"GetMsgContactsAction", fxActionOf<GetMsgContactsAction>()},
         {"MgtMessageInfoAction", fxActionOf<MgtMessageInfoAction>()},
         {"AddSmsAction", fxActionOf<AddSmsAction>()},
         {"DelSmsAction", fxActionOf<DelSmsAction>()},
         {"ListSmsAction", fxActionOf<ListSmsAction>()},
     }},
    {"contact", ndcontact::ContactActionList::names(),
     {
         {"PBToFilesAction", fxActionOf<PBToFilesAction>()},
         {"PBFileRestoreAction", fxActionOf<PBFileRestoreAction>()},
         {"PBFileValidateAction", fxActionOf<PBFileValidateAction>()},
         {"PBFilesListAction", fxActionOf<PBFilesListAction>()},
         {"PBPreFilesListAction", fxActionOf<PBPreFilesListAction>()},
         {"PBFileUploadAction", fxActionOf<PBFileUploadAction>()},
         {"PBFileDownloadAction", fxActionOf<PBFileDownloadAction>()},
         {"PBFileDeleteAction", fxActionOf<PBFileDeleteAction>()},
     }},
    };
    // Every family is checked even after a failure, because the checks below are EXPECTs; one run
    // therefore lists all the mismatches.
    for (const auto& family : families) {
        // Collects the expected names as std::string, so that the final comparison is between two
        // vectors of the same type and compares text, not the addresses of literals.
        std::vector<std::string> names;
        for (const auto& e : family.entries) {
            names.push_back(e.name);
            // Comparing shared pointers compares addresses, so a second object of the right class
            // would fail. Callers that go by name and callers that go by type must end up with the
            // same object and thus see the same state.
            EXPECT_EQ(NDManager::actionOfClass(e.name), e.byType) << e.name;
            // Closes the circle: the object must also report the name it was found under.
            // Otherwise a lookup could succeed while the action called itself something else.
            EXPECT_EQ(e.byType->actionName(), e.name);
        }
        // Vector equality covers length, order and repeats. Swapping the first two catalog rows
        // would fail here although each lookup above still passed. This is also the check that
        // notices a registered action without a row, since the loop above walks the table alone.
        EXPECT_EQ(family.registered, names) << family.family;
    }
}

// Every selector the actions answer, by the names their requests, lists,
// continuations and timers hand out: each action found by its name answers
// each of them.
TEST(NDActionRegistry, EveryActionAnswersTheSelectorsItsCallersHandOut) {
    // Repeated here because GoogleTest can run a single test by filter, so this one cannot count
    // on the first having created the manager.
    NDManager::shareInstance();
    // Each row lists selectors that one action must answer, spelled exactly as handed out,
    // including "handlemultiGetCatalogInfos:" and "handlegetAppPwd:" with their lower-case
    // letters. The name cannot be derived from the class: DelLinkAction answers "handleDelShare:"
    // and FindPwdAction answers "handleGetPwdQuestion:". Different actions may share a selector,
    // as CopyAction and CopyContentCatalogAction do, so it is checked per action. Each colon
    // stands for one argument, so "postAssetRange:withRange:" takes two. Transfer and offline
    // actions such as PutFileAction and GetOffLineAction appear here without being in a family
    // above.
    const std::vector<std::pair<const char*, std::vector<const char*>>> answers = {
        {"CopyContentCatalogAction", {"handleCopyContentCatalog:"}},
        {"CreatCatalogAction", {"handleCreatCatalog:"}},
        {"CreatMultiCatalogAction", {"handleCreatMultiCatalog:"}},
        {"DelCatalogContentAction", {"handleDelCatalogContent:"}},
        {"GetDiskAction", {"handleGetDisk:"}},
        {"GetWholeCatalogAction", {"handleGetWholeCatalog:"}},
        {"MgtVirDirInfoAction", {"handleMgtVirDirInfo:"}},
        {"MoveContentCatalogAction", {"handleMoveContentCatalog:"}},
        {"MultiGetCatalogFileInfosAction", {"handlemultiGetCatalogInfos:"}},
        {"SyncDirFileInfoAction", {"handleSyncDirFileInfo:"}},
        {"UpdateCatalogInfoAction", {"handleUpdateCatalogInfo:"}},
        {"CopyAction", {"handleCopyContentCatalog:", "listDirCallback:"}},
        {"DeleteAction", {"handleMgtVirDirInfo:", "listDirCallback:"}},
        {"GetFileInfoAction", {"handleMultiGetCatalogFileInfos:"}},
        {"GetUserPresetIDAction", {"handleGetUserPresetIDByMultiGetCatalogFileInfos:"}},
        {"ListByTypeAction", {"searchCallbackSelector:"}},
        {"ListDirAction", {"handleListDirBySyncDir:", "syncFinalLogic:"}},
        {"ListDirExAction", {"handleListDirByGetDisk:"}},
        {"ListSubDirAction", {"handleGetWholeCatalog:"}},
        {"MkDirAction", {"createCatalogCallback:", "handleMkDir:", "getFileInfoCallback:", "listDirCallback:"}},
        {"MoveAction", {"handleMoveContentCatalog:"}},
        {"RenameAction", {"handleUpdateCatalogInfo:", "handleUpdateContentInfo:", "getFileInfoCallback:", "listDirCallback:"}},
        {"SearchAction", {"handleGetContentInfosByType:", "handleGetAllContentInfosBySuffix:", "handleSearchCtlgCntnt:"}},
        {"DelLoginRecAction", {"handleDelLoginRec:"}},
        {"FeedbackAction", {"handleFeedback:"}},
        {"FeedbackFileUploadAction", {"handleFeedbackFileUpload:"}},
        {"GetAppBackupListAction", {"handleGetAppBackupList:"}},
        {"GetAppBackupStatusAction", {"handleGetAppBackupStatus:"}},
        {"GetLoginRecAction", {"handleGetLoginRec:"}},
        {"GetSvcSettingAction", {"handleGetSvcSetting:"}},
        {"RecordOprLogExAction", {"handleRecordOprLogEx:"}},
        {"SendNotifyEmailAction", {"handleSendNotifyEmail:"}},
        {"SendNotifySMSAction", {"handleSendNotifySMS:"}},
        {"SetSvcSettingAction", {"handleSetSvcSetting:"}},
        {"UpdateAppBackupListAction", {"handleUpdateAppBackupList:"}},
        {"PBFileDeleteAction", {"handlePBFileDeleteCallBack:"}},
        {"PBFileDownloadAction", {"downloadFilesCallBack:"}},
        {"PBFileUploadAction", {"uploadFilesCallBack:"}},
        {"PBFilesListAction", {"handlePBFilesListCallBack:"}},
        {"PBPreFilesListAction", {"handlePBPreFilesListCallBack:"}},
        {"AdvanceSearchAction", {"handleAdvanceSearch:"}},
        {"GetAllContentInfosBySuffixAction", {"handleGetAllContentInfosBySuffix:"}},
        {"GetCatalogInfosAction", {"handleGetCatalogInfos:"}},
        {"GetContentInfoAction", {"handleGetContentInfo:"}},
        {"GetContentInfosByTypeAction", {"handleGetContentInfosByType:"}},
        {"GetMutiCtnThbnlURLsAction", {"handleGetMutiCtnThbnlURLs:"}},
        {"QryCtnCtlgCountAction", {"handleQryCtnCtlgCount:"}},
        {"SearchCtlgCntntAction", {"handleSearchCtlgCntnt:"}},
        {"SimpleSearchAction", {"handleSimpleSearch:"}},
        {"UpdateContentInfoAction", {"handleUpdateContentInfo:"}},
        {"GetDiskInfoAction", {"handleGetDiskInfo:"}},
        {"GetDiskSizeAction", {"handleGetDiskSizeInfo:"}},
        {"GetEventsAction", {"handleGetEvents:"}},
        {"NewEventAction", {"handleNewEvent:"}},
        {"UndoEventAction", {"handleUndoEvent:"}},
        {"AddMsgAction", {"handleAddMsg:"}},
        {"AddMultiMsgAction", {"handleAddMultiMsg:"}},
        {"DelCatalogMsgAction", {"handleDelCatalogMsg:"}},
        {"GetMsgContactsAction", {"handleGetMsgContacts:"}},
        {"GetUniMsgAction", {"handleGetUniMsg:"}},
        {"GetUniMsgByIDAction", {"handleGetUniMsgByID:"}},
        {"MgtMessageInfoAction", {"handleMgtMessageInfo:"}},
        {"AddSmsAction", {"handleAddSms:"}},
        {"DelSmsAction", {"handleDelSms:"}},
        {"ListSmsAction", {"handleListSms:"}},
        {"GetAdvertAction", {"getAdvertCallback:"}},
        {"GetMissionInfoAction", {"handleGetMissionInfo:"}},
        {"GetPushMsgAction", {"getPushMsgCallback:"}},
        {"RptClickMsgAction", {"rptClickMsgCallback:"}},
        {"RptInvitation", {"handleRptInvitation:"}},
        {"RptMissionAction", {"handleRptMission:"}},
        {"DelOutLinksAction", {"handleDelOutLink:"}},
        {"GetOutLinkInfoAction", {"handleGetOutLinkInfo:"}},
        {"GetOutLinkLstAction", {"handleGetOutLinkLst:"}},
        {"GetOutLinksAction", {"handleGetOutLink:"}},
        {"ModOutLinkAction", {"handleModOutLink:"}},
        {"DelLinkAction", {"handleDelShare:"}},
        {"ListLinkAction", {"handleListShare:"}},
        {"AppLoginAction", {"handleAppLogin:"}},
        {"AppLogoutAction", {"handleAppLogout:"}},
        {"FindPwdAction", {"handleGetPwdQuestion:"}},
        {"GetAppPwdAction", {"handlegetAppPwd:"}},
        {"GetLoginStatusAction", {"handleGetAppLoginStatus:"}},
        {"GetPwdQuestionAction", {"handleGetPwdQuestion:"}},
        {"SetAppPwdAction", {"handleSetAppPwd:"}},
        {"SetPwdForgotAction", {"handleSetPwdForgot:"}},
        {"CancelShareAction", {"handleCancelShare:"}},
        {"CreateFileLinkAction", {"handleCreateFileLink:"}},
        {"GetShareInfoAction", {"handleGetShareInfo:"}},
        {"GetShareListAction", {"handleGetShareList:"}},
        {"InviteShareAction", {"handleInviteShare:"}},
        {"LeaveShareAction", {"handleLeaveShare:"}},
        {"ReplyShareAction", {"handleReplyShare:"}},
        {"DirectLinkAction", {"handleDirectLinkByCreateFileLink:"}},
        {"DownloadRequestAction", {"handleDownloadRequest:"}},
        {"HttpDownloadFileAction", {"requestDoneWithResult:", "requestReceived:"}},
        {"HttpUploadFileAction", {"requestReceived:", "requestDoneWithResult:", "postAssetRange:withRange:", "reportAssetFailure:withCode:"}},
        {"PcUploadFileRequestAction", {"handlePcUploadFile:", "sendAfterDigest:withUnused:", "reportAssetFailure:withCode:"}},
        {"SyncUploadTaskInfoAction", {"handleSyncUploadTaskInfo:", "sendWithAssetSize:withSize:", "reportAssetFailure:withCode:"}},
        {"DelUploadTaskAction", {"handleDelUploadTask:"}},
        {"PutFileAction", {"handleInnerPutFile:", "retryPutFile:", "reachableDetect:"}},
        {"GetFileAction", {"handleInnerGetFile:", "retryGetFile:", "reachableDetect:"}},
        {"GetFileFromURLAction", {"handleInnerGetFileFromURL:", "retryGetFileFromURL:", "reachableDetect:"}},
        {"AddOffLineTaskAction", {"handleAddOffLineTask:"}},
        {"GetOffLineAction", {"handleGetOffLine:"}},
        {"UpdateOffLineTaskAction", {"handleUpdateOffLineTask:"}},
        {"CrtSubPubAccAction", {"handleCrtSubPubAcc:"}},
        {"GetLevelAction", {"handleGetLevel:"}},
        {"GetPubAccAction", {"handleGetPubAcc:"}},
        {"GetPubAccModRecordAction", {"handleGetPubAccModRecord:"}},
        {"GetUsrRankAction", {"handleGetUsrRank:"}},
        {"GetUsrTaskAction", {"handleGetUsrTask:"}},
        {"QueryUserInfosAction", {"handleQueryUserInfo:"}},
        {"ReportRankOprAction", {"handleReportRankOpr:"}},
    };
    // Bound by const reference, so the selector lists are not copied for each row. A new callback
    // selector has to be added to its action's row by hand; nothing here discovers it.
    for (const auto& [name, selectors] : answers) {
        // A name without a class makes this lookup throw, as the last test shows for
        // "NoSuchAction". A misspelt name therefore ends the whole test at that row, while a
        // selector that is not answered is recorded and the loop carries on.
        auto action = NDManager::actionOfClass(name);
        // Asks whether the action answers without calling the handler, so no request is sent and
        // no reply is needed. Selectors travel as text, so a misspelt one still compiles; this is
        // where it comes to light. Additional selectors an action may answer do not fail the test.
        for (const auto* selector : selectors) EXPECT_TRUE(action->respondsToSelector(selector)) << name << " " << selector;
    }
}

// A test's stand-ins last as long as their holder: then the real class is
// back, and a name that had no class has none again.
TEST(NDActionRegistry, StandInsAreUndoneWhenTheirHolderGoes) {
    // Fetched before any replacement is in place, so it is the object that must be back at the
    // end.
    const auto real = fxActionOf<ListDirAction>();
    // Another action's object serves as the replacement. Nothing is called on it; it only has to
    // be a different object from `real`, so that the comparisons below can tell the two apart.
    const auto standIn = fxActionOf<MkDirAction>();
    {
        // One holder covers both kinds of name: "ListDirAction", which has a class to return to,
        // and "NoSuchAction", which has none. The lambda copies the shared pointer, so the factory
        // keeps the object alive by itself.
        NDActionStandIns standIns({"ListDirAction", "NoSuchAction"}, [standIn] { return standIn; });
        // A second holder on top of the first, for one of the two names. It hands out the real
        // object on purpose, which makes its effect distinguishable from the outer holder's.
        NDActionStandIns inner({"ListDirAction"}, [real] { return real; });
        // The newest holder wins. With the outer one alone this lookup would give `standIn`.
        EXPECT_EQ(NDManager::actionOfClass("ListDirAction"), real);
        // The inner holder does not name this entry, so the outer replacement must still show
        // through.
        EXPECT_EQ(NDManager::actionOfClass("NoSuchAction"), standIn);
    }
    // Locals are destroyed in reverse order, so `inner` goes first and `standIns` second.
    // "ListDirAction" thus passes from the inner factory to the outer one and from there to the
    // real class. Keep nested holders in properly nested scopes, so that each one gives back the
    // state it found.
    EXPECT_EQ(NDManager::actionOfClass("ListDirAction"), real);
    // The entry must vanish altogether. If the name stayed behind with an empty factory or a null
    // result, the lookup would not throw this exception and later code could take the name for a
    // known one.
    EXPECT_THROW(NDManager::actionOfClass("NoSuchAction"), platform::Exception);
    {
        // Starts without any replacement; entries are added through put(), which lets a test
        // choose them one at a time.
        NDActionStandIns standIns;
        // First replacement in this block, covering the class's own entry.
        standIns.put("ListDirAction", [standIn] { return standIn; });
        // The same name again on the same holder, now leading to the real object.
        standIns.put("ListDirAction", [real] { return real; });
        // A third time, back to the replacement. The values alternate so that each put() visibly
        // changes the result of the lookup.
        standIns.put("ListDirAction", [standIn] { return standIn; });
        // The latest put() decides: after `standIn`, `real`, `standIn` the lookup gives `standIn`.
        EXPECT_EQ(NDManager::actionOfClass("ListDirAction"), standIn);
    }
    // However often a name was replaced through one holder, the end of the scope must lead back to
    // the class that stood there before the first put(), not to one of the factories set in
    // between.
    EXPECT_EQ(NDManager::actionOfClass("ListDirAction"), real);
}
