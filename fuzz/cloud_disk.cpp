// The cloud-disk client's reading of its server's replies: every reply
// parser over the same text, each into a dictionary of its own, and the
// vCard settings document.
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FuzzSupport.h"

// Feeds one input, taken as text, to a table of NDUtils parsers through a single function pointer
// type. The call template adapts a parser to that type, so one loop can run the whole table. The
// entry point builds the reply once, runs the table in order, then calls by name two functions
// whose parameters don't fit it: the root element parser and the vCard settings parser. No result
// is compared with anything, so a run reports only what stops the process, such as a crash, a
// sanitizer report or an exception that escapes.
PELIX_FUZZ_SET_UP

namespace {
using Parser = void (*)(const NDUtils::Text&, const std::shared_ptr<FXDictionary>&);

// The parser is a template argument, so each instantiation is a plain function with exactly the
// signature of Parser, whatever the parser itself returns. Casting the parsers' own addresses to
// one pointer type would be undefined behaviour wherever a signature differed. The cast to void
// drops the result on purpose, even of a parser marked nodiscard.
template <auto parse>
void call(const NDUtils::Text& reply, const std::shared_ptr<FXDictionary>& output) {
    (void)parse(reply, output);
}

// A new parser needs only a line here if it can be called with a Text and a dictionary pointer.
// One with other parameters fails to compile in call and needs its own call in the entry point.
// Nothing checks that the table is complete: a parser left out is simply not exercised.
constexpr Parser kParsers[] = {
    call<&NDUtils::parseGetDiskInfoXmlOutput>,
    call<&NDUtils::parseGetCententInfoXmlResponseWithDic>,
    call<&NDUtils::parseSearchCtlgCntntXmlResponseWithDic>,
    call<&NDUtils::parseCreatMultiCatalogXmlResponseWithDic>,
    call<&NDUtils::parseMoveContentCatalogXmlResponseWithDic>,
    call<&NDUtils::parseMultiGetCatalogInfosXmlResponseWithDic>,
    call<&NDUtils::parseSyncDirFileInfoXmlResponseWithDic>,
    call<&NDUtils::parseGetDiskXmlResponseWithDic>,
    call<&NDUtils::parseQueryWholeCatalogXmlOutput>,
    call<&NDUtils::parseMkdirXmlOutput>,
    call<&NDUtils::parseUpdateCatalogInfoXmlResponseWithDic>,
    call<&NDUtils::parseRemoveXmlResponseWithDic>,
    call<&NDUtils::parseCopyContentCatalogResponseWithDic>,
    call<&NDUtils::parseMgtVirDirInfoResponseWithDic>,
    call<&NDUtils::parseRemoveXmlOutput>,
    call<&NDUtils::parseCopyXmlOutput>,
    call<&NDUtils::parseMgtVirDirInfoXmlOutput>,
    call<&NDUtils::parseLsXmlOutput>,
    call<&NDUtils::parseMoveXmlOutput>,
    call<&NDUtils::parseUpdateCatalogInfoXmlOutput>,
    call<&NDUtils::parseUpdateFileXmlOutput>,
    call<&NDUtils::parseSimpleSearchXmlOutput>,
    call<&NDUtils::parseQryCtnCtlgCountXmlOutput>,
    call<&NDUtils::parseAdvanceSearchXmlOutput>,
    call<&NDUtils::parseGetCatalogInfosXmlOutput>,
    call<&NDUtils::parseNewEventXmlOutput>,
    call<&NDUtils::parseGetEventsXmlOutput>,
    call<&NDUtils::parseUndoEventXmlOutput>,
    call<&NDUtils::parseGetFilesByTypeXmlResponseWithDic>,
    call<&NDUtils::parseGetFilesBySuffixXmlResponseWithDic>,
    call<&NDUtils::parseUpdateContentResponseWithDic>,
    call<&NDUtils::parseGetMutiCtnThbnlURLsResponseWithDic>,
    call<&NDUtils::parseFilesXmlOutput>,
    call<&NDUtils::parseFileInfoXmlOutput>,
    call<&NDUtils::parseThumbnailXmlOutput>,
    call<&NDUtils::parseGetOutLinkOutput>,
    call<&NDUtils::parseGetOutLinkLstOutput>,
    call<&NDUtils::parseGetOutLinkInfoOutput>,
    call<&NDUtils::parseDelOutLinkOutput>,
    call<&NDUtils::parseModOutLinkOutput>,
    call<&NDUtils::parseInviteShareXmlOutput>,
    call<&NDUtils::parseCancelShareXmlOutput>,
    call<&NDUtils::parseGetShareListXmlOutput>,
    call<&NDUtils::parseGetShareInfoXmlOutput>,
    call<&NDUtils::parseLeaveShareXmlOutput>,
    call<&NDUtils::parseReplyShareXmlOutput>,
    call<&NDUtils::parseCreateFileLinkXmlOutput>,
    call<&NDUtils::parseUpLoadFileXmlOutput>,
    call<&NDUtils::parseGetUpLoadTaskXmlOutput>,
    call<&NDUtils::parseDelUpLoadTaskXmlOutput>,
    call<&NDUtils::parseDownLoadFileXmlOutput>,
    call<&NDUtils::parseAddOfflineTaskXmlOutput>,
    call<&NDUtils::parseGetOfflineTaskXmlOutput>,
    call<&NDUtils::parseUpDateOffLineTaskXmlOutput>,
    call<&NDUtils::parseSetSvcSettingXmlOutput>,
    call<&NDUtils::parseGetSvcSettingXmlOutput>,
    call<&NDUtils::parseGetLoginRecXmlOutput>,
    call<&NDUtils::parseDelLoginRecXmlOutput>,
    call<&NDUtils::parseGetAppBackupStatusXmlOutput>,
    call<&NDUtils::parseUpdateAppBackupListXmlOutput>,
    call<&NDUtils::parseGetAppBackupListXmlOutput>,
    call<&NDUtils::parseSendNotifySMSXmlOutput>,
    call<&NDUtils::parseSendNotifyEmailXmlOutput>,
    call<&NDUtils::parseRecordOprLogExXmlOutput>,
    call<&NDUtils::parseGetUsrRankXmOutput>,
    call<&NDUtils::parseGetLevelXmlOutput>,
    call<&NDUtils::parseGetUsrTaskXmlOutput>,
    call<&NDUtils::parseReportRankOprXmlOutput>,
    call<&NDUtils::parseGetPubAccXmlOutput>,
    call<&NDUtils::parseCrtSubPubAccXmlOutput>,
    call<&NDUtils::parseGetPubAccModRecordXmlOutput>,
    call<&NDUtils::parseFeedbackFileUploadXmlOutput>,
    call<&NDUtils::parseFeedbackXmlOutput>,
    call<&NDUtils::parseQueryUserInfoXmlOutput>,
    call<&NDUtils::parseGetAppLoginStatusXmlOutput>,
    call<&NDUtils::parseAppLoginXmlOutput>,
    call<&NDUtils::parseAppLogoutXmlOutput>,
    call<&NDUtils::parseSetAppPwdXmlOutput>,
    call<&NDUtils::parseGetAppPwdXmlOutput>,
    call<&NDUtils::parseSetPwdForgotXmlOutput>,
    call<&NDUtils::parseGetPwdQuestionXmlOutput>,
    call<&NDUtils::parseFindPwdReqestXmlOutput>,
    call<&NDUtils::parseGetMissionInfoXmlOutput>,
    call<&NDUtils::parseRptMissionXmlOutput>,
    call<&NDUtils::parseRptInvitationXmlOutput>,
    call<&NDUtils::parseGetPushMsgXmlOutput>,
    call<&NDUtils::parseGetAdvertXmlOutput>,
    call<&NDUtils::parseRptClickMsgXmlOutput>,
    call<&NDUtils::parseAddMsgOutput>,
    call<&NDUtils::parseAddMultiMsgOutput>,
    call<&NDUtils::parseDelCatalogMsgOutput>,
    call<&NDUtils::parseGetUniMsgOutput>,
    call<&NDUtils::parseGetUniMsgByIDOutput>,
    call<&NDUtils::parseGetMsgContactsXmlOutput>,
    call<&NDUtils::parseMgtMessageInfoXmlOutput>
};
}  // namespace

// libFuzzer calls this many times in one process, so whatever the parsers keep in statics carries
// over from one input to the next. The input is a pointer and a length with no terminating zero.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes are copied into an owned string, so the parsers don't read the fuzzer's buffer.
    // Input of size zero still gives a Text made from an empty string, not an absent one, which
    // the dereference at the end relies on.
    const NDUtils::Text reply{std::string(pelix_fuzz::text(data, size))};
    // Each parser gets a new dictionary, so keys written by one can't change what the next one
    // does, and a failure can be traced to a single parser.
    for (auto parse : kParsers) parse(reply, FXDictionary::dictionary());
    // Starts null and is filled through its address by the next call. Declared in the function's
    // scope, it holds a reference to any node it is given until the return, so the release of that
    // tree is exercised too.
    std::shared_ptr<FXXmlNode> root;
    NDUtils::parseRootelementOutputElementOutputDict(reply, &root, FXDictionary::dictionary());
    // This parser takes the string itself, not the Text that wraps it, and needs no output
    // dictionary.
    NDUtils::parseVcardConfigXML(*reply);
    return 0;
}
