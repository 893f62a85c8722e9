#pragma once
// The cloud-disk client's shared class operations: configuration access,
// reading replies of the cloud XML interface, the retry policy, reachability,
// the preset catalog IDs, request headers, digests and transfer rules, and the
// small helpers. The request codecs of the neighbouring subsystems add their
// builders and readers here.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/DUZeruvuvozForward.h"
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Foundation/FXTypes.h"

namespace platform {
class ABAddressBook;
class ABPerson;
}
class FXDictionary;
class FXXmlNode;
namespace platform {
class ALAssetRepresentation;
}

inline constexpr const char* kNDTraceCategory = "DUZeruvuvoz";
inline constexpr const char* kNDPresetRootID = "00019700101000000001";
// The reply dictionary holds a reply's outcome under the names of its fields.
inline constexpr const char* kNDReplyResultCode = ndreply::frame::resultCode.name;
inline constexpr const char* kNDReplyDesc = ndreply::frame::desc.name;
// What the outlink readers add to the reply dictionary.
inline constexpr const char* kNDRequestContentIdArray = "RequestContentIdArray";
inline constexpr const char* kNDLinkListCount = "lstCount";

class NDUtils {
public:
    using Text = std::optional<std::string>;

    // --- configuration
    static std::shared_ptr<NDConfigInfo> getConfigInfo();
    static bool saveConfigInfo(const std::shared_ptr<NDConfigInfo>& config);
    static bool releaseConfigInfo();

    // --- reply reading; `output` is the reply dictionary
    static std::int64_t parseRootelementOutputElementOutputDict(const Text& xml, std::shared_ptr<FXXmlNode>* root,
                                                                const std::shared_ptr<FXDictionary>& output);
    static std::int64_t checkXmlResultOutput(const std::shared_ptr<FXXmlNode>& root,
                                             const std::shared_ptr<FXDictionary>& output);
    static void parseElementStringValueWithNameOutput(const std::shared_ptr<FXXmlNode>& element,
                                                      const std::string& name,
                                                      const std::shared_ptr<FXDictionary>& output);
    static void getXmlNodeOutputForKey(const std::shared_ptr<FXXmlNode>& element,
                                       const std::shared_ptr<FXDictionary>& output, const std::string& key);
    static void parseElementWithKeyWithXMLElement(const std::shared_ptr<FXDictionary>& output, const std::string& key,
                                                  const std::shared_ptr<FXXmlNode>& element);
    static void parseElementStringValueOutput(const std::shared_ptr<FXXmlNode>& element,
                                              const std::shared_ptr<FXDictionary>& output);
    static std::shared_ptr<FXDictionary> parseNodeListToDict(const std::shared_ptr<FXXmlNode>& element);
    static std::optional<FXArray> parseNodeToDictListSubnodeName(const std::shared_ptr<FXXmlNode>& element,
                                                                 const std::string& subnodeName);
    static std::optional<std::vector<std::string>> parseElementToArrayWithKeyWithAttrKey(
        const std::shared_ptr<FXXmlNode>& element, const std::string& key, const std::string& attrKey);
    static void parseCatalogNodeOutput(const std::shared_ptr<FXXmlNode>& element,
                                       const std::shared_ptr<FXDictionary>& output);
    static void parseCatalogNodeListOutput(const std::shared_ptr<FXXmlNode>& element, FXArray& output);
    static void parseLsCatalogListOutput(const std::shared_ptr<FXXmlNode>& element,
                                         const std::shared_ptr<FXDictionary>& output);
    static void parseLsContentListOutput(const std::shared_ptr<FXXmlNode>& element,
                                         const std::shared_ptr<FXDictionary>& output);
    static Text descriptionFromErrorCode(std::int32_t code);
    // The leading decimal integer of a result code, clamped to 32 bits.
    static std::int64_t resultCodeValue(const std::string& text);

    // --- content and catalog records read from replies (no errors: defaults)
    static std::shared_ptr<NDContentInfo> parseContentInfoFromXml(const std::shared_ptr<FXXmlNode>& element);
    static std::string setContentInfoValueWithXMLAndKey(const std::shared_ptr<FXXmlNode>& element,
                                                        const std::string& key);
    static std::shared_ptr<NDExif> parseExifFromXml(const std::shared_ptr<FXXmlNode>& element);
    static std::shared_ptr<CatalogInfo> parseCatalogInfoFromXml(const std::shared_ptr<FXXmlNode>& element);
    static std::shared_ptr<CatalogNode> parseCreatMultiCtgListGXMLElement(const std::shared_ptr<FXXmlNode>& element);
    static std::vector<std::shared_ptr<LiteContentInfo>> setLiteContentInfoListWith(
        const std::shared_ptr<FXXmlNode>& element);
    static std::vector<std::shared_ptr<LiteCatalogInfo>> setLiteCatalogInfoListWith(
        const std::shared_ptr<FXXmlNode>& element);
    static std::shared_ptr<CatalogNode> parseSContentsAndCatalogsWithDictionary(
        const std::shared_ptr<FXDictionary>& dictionary);
    static std::shared_ptr<NDGetDiskResult> parseContentsAndCatalogsWithDictionary(
        const std::shared_ptr<FXDictionary>& dictionary);

    // --- request codec of catalogs, contents, search and events. A builder
    // returns the body (or a request holding it); a reader fills the reply
    // dictionary and, in the dictionary form, returns the result code.
    static std::shared_ptr<NDHttpRequest> createGetDiskInfoXmlRequest(const std::shared_ptr<FXDictionary>& input);
    static std::int64_t parseGetDiskInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string creatGetContentInfoXmlRequest(const std::shared_ptr<GetContentInfoInput>& input);
    static void parseGetCententInfoXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string searchCtlgCntntXmlRequest(const std::shared_ptr<SearchCtlgCntntInput>& input);
    static void parseSearchCtlgCntntXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string creatMultiCatalogXmlRequest(const std::shared_ptr<CreatMultiCatalogInput>& input);
    static void parseCreatMultiCatalogXmlResponseWithDic(const Text& reply,
                                                         const std::shared_ptr<FXDictionary>& output);
    static std::string moveContentCatalogXmlRequest(const std::shared_ptr<MoveContentCatalogInput>& input);
    static void parseMoveContentCatalogXmlResponseWithDic(const Text& reply,
                                                          const std::shared_ptr<FXDictionary>& output);
    static std::string multiGetCatalogInfosXmlRequest(const std::shared_ptr<MultiGetCatalogInfosInput>& input);
    static void parseMultiGetCatalogInfosXmlResponseWithDic(const Text& reply,
                                                            const std::shared_ptr<FXDictionary>& output);
    static std::string creatSyncDirFileInfoXmlRequest(const std::shared_ptr<SyncDirFileInfoInput>& input);
    static void parseSyncDirFileInfoXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output);

    static std::string creatGetDiskXmlRequest(const std::shared_ptr<GetDiskInput>& input);
    static void parseGetDiskXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string creatGetWholeCatalogXmlRequest(const std::shared_ptr<GetWholeCatalogInput>& input);
    static std::int64_t parseQueryWholeCatalogXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string creatCatalogXmlRequest(const std::shared_ptr<CreatCatalogInput>& input);
    static std::int64_t parseMkdirXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string creatUpdataCatalogInfoXmlRequest(const std::shared_ptr<UpdateCatalogInfoInput>& input);
    static void parseUpdateCatalogInfoXmlResponseWithDic(const Text& reply,
                                                         const std::shared_ptr<FXDictionary>& output);

    static std::string createRemoveXmlRequest(const std::shared_ptr<DelCatalogContentInput>& input);
    static void parseRemoveXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string createCopyXmlRequest(const std::shared_ptr<CopyContentCatalogInput>& input);
    static void parseCopyContentCatalogResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string createMgtVirDirInfoXmlRequest(const std::shared_ptr<MgtVirDirInfoInput>& input);
    static std::int64_t parseMgtVirDirInfoResponseWithDic(const Text& reply,
                                                          const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseRemoveXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseCopyXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseMgtVirDirInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    // The dictionary-input family: texts (and, for the move, lists of IDs) in, a request out.
    static std::shared_ptr<NDHttpRequest> createQueryWholeCatalogXmlRequest(const std::shared_ptr<FXDictionary>& input);
    static std::shared_ptr<NDHttpRequest> createLsXmlRequest(const std::shared_ptr<FXDictionary>& input);
    static std::shared_ptr<NDHttpRequest> createMkdirXmlRequest(const std::shared_ptr<FXDictionary>& input);
    static std::shared_ptr<NDHttpRequest> createMoveXmlRequest(const std::shared_ptr<FXDictionary>& input);
    static std::shared_ptr<NDHttpRequest> createUpdateCatalogInfoXmlRequest(const std::shared_ptr<FXDictionary>& input);
    static std::shared_ptr<NDHttpRequest> createGetFileInfoXmlRequestFor(const std::shared_ptr<FXDictionary>& input);
    static std::int64_t parseLsXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseMoveXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseUpdateCatalogInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseUpdateFileXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);

    static std::shared_ptr<NDHttpRequest> createSimpleSearchXmlRequest(const std::shared_ptr<SimpleSearchInput>& input);
    static std::int32_t parseSimpleSearchXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::shared_ptr<NDHttpRequest> createQryCtnCtlgCountXmlRequest(
        const std::shared_ptr<QryCtnCtlgCountInput>& input);
    static std::int32_t parseQryCtnCtlgCountXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::shared_ptr<NDHttpRequest> createAdvanceSearchXmlRequest(const std::shared_ptr<AdvanceSearchInput>& input);
    static std::int32_t parseAdvanceSearchXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::shared_ptr<NDHttpRequest> createGetCatalogInfosXmlRequest(
        const std::shared_ptr<GetCatalogInfosInput>& input);
    static std::int32_t parseGetCatalogInfosXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);

    static std::shared_ptr<NDHttpRequest> createNewEventXmlRequest(const std::shared_ptr<NewEventInput>& input);
    static std::int32_t parseNewEventXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::shared_ptr<NDHttpRequest> createGetEventsXmlRequest(const std::shared_ptr<GetEventsInput>& input);
    static std::int32_t parseGetEventsXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::shared_ptr<NDHttpRequest> createUndoEventXmlRequest(const std::shared_ptr<UndoEventInput>& input);
    static std::int32_t parseUndoEventXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);

    static std::string createGetFilesByTypeXmlRequest(const std::shared_ptr<GetContentInfosByTypeInput>& input);
    static void parseGetFilesByTypeXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string createGetFileBySuffixXmlRequest(const std::shared_ptr<GetAllContentInfosBySuffixInput>& input);
    static void parseGetFilesBySuffixXmlResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string createUpdateFileXmlRequestFor(const std::shared_ptr<UpdateContentInfoInput>& input);
    static void parseUpdateContentResponseWithDic(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::string createGetMutiCtnThbnlURLsXmlRequestFor(const std::shared_ptr<GetMultiCtnThbnlURLsInput>& input);
    static void parseGetMutiCtnThbnlURLsResponseWithDic(const Text& reply,
                                                        const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseFilesXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseFileInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseThumbnailXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);

    // Puts the builders and readers above into the service accessor's rows of
    // request types 0 to 5, 18 to 33 and 41 to 43.
    static void installCatalogCodec();

    // --- the outlink requests (types 6 to 10). A builder gives nothing when
    // its request cannot be made; a reader fills the reply dictionary and
    // returns 0 or the failure code.
    static std::shared_ptr<NDHttpRequest> createGetOutLink(const std::shared_ptr<GetOutLinkInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetOutLinkLst(const std::shared_ptr<GetOutLinkLstInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetOutLinkInfo(const std::shared_ptr<GetOutLinkInfoInput>& input);
    static std::shared_ptr<NDHttpRequest> createDelOutLink(const std::shared_ptr<DelOutLinkInput>& input);
    static std::shared_ptr<NDHttpRequest> createModOutLink(const std::shared_ptr<ModOutLinkInput>& input);
    static std::int64_t parseGetOutLinkOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseGetOutLinkLstOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseGetOutLinkInfoOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseDelOutLinkOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseModOutLinkOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);

    // --- the share and file-link requests (types 45 to 51)
    static std::shared_ptr<NDHttpRequest> createInviteShareXmlRequest(const std::shared_ptr<InviteShareInput>& input);
    static std::shared_ptr<NDHttpRequest> createCancelShareXmlRequest(const std::shared_ptr<CancelShareInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetShareListXmlRequest(const std::shared_ptr<GetShareListInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetShareInfoXmlRequest(const std::shared_ptr<GetShareInfoInput>& input);
    static std::shared_ptr<NDHttpRequest> createLeaveShareXmlRequest(const std::shared_ptr<LeaveShareInput>& input);
    static std::shared_ptr<NDHttpRequest> createReplyShareXmlRequest(const std::shared_ptr<ReplyShareInput>& input);
    static std::shared_ptr<NDHttpRequest> createCreateFileLinkXmlRequest(
        const std::shared_ptr<CreateFileLinkInput>& input);
    static std::int64_t parseInviteShareXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseCancelShareXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseGetShareListXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseGetShareInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseLeaveShareXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseReplyShareXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseCreateFileLinkXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);

    // Puts the builders and readers above into the rows of types 6 to 10 and 45 to 51.
    static void installLinkCodec();

    // --- retry policy, progress throttle, reachability, preset catalog IDs
    static void shouldRetryWithRetryDelayOrShouldPendByResultCodeRetryTimesShouldHandleServiceError(
        bool* shouldRetry, std::int64_t* retryDelay, bool* shouldPend, const Text& resultCode,
        std::int64_t retryTimes, bool shouldHandleServiceError);
    static void compareTimeToReportProgressWithDicWithFinish(const std::shared_ptr<NDOperationSession>& session,
                                                             const std::shared_ptr<FXDictionary>& callbackInfo,
                                                             bool finish);
    static bool isReachableWithAddress(const Text& address);
    static void getIpAndPortFromUrl(std::string* ip, std::uint16_t* port, const std::string& url);
    static std::vector<std::string> queryPresetCatalogIDs();
    static Text queryFolderPresetCatalogID(const Text& presetID);
    static Text queryCloudCatalogID(const Text& catalogID);
    static void cleanFolderPresetCatalogIDCache();

    // --- request headers, digests and transfer rules
    static FXHeaderDictionary constructXMLWithRouteInfoHeaderWithIDAndTokenIsNeedZip(const Text& userID,
                                                                                     const Text& token, bool zip);
    static FXHeaderDictionary constructXMLRESTHeaderWithIDAndTokenIsNeedZip(const Text& userID, const Text& token,
                                                                            bool zip);
    static FXHeaderDictionary constructMobileXMLWithRouteInfoHeaderWithIDAndToken(const Text& userID,
                                                                                  const Text& token);
    static std::string generateAuthorizationAndToken(const Text& userID, const Text& token);
    // Progress goes to the session's upload callback dictionary through the throttle.
    static std::string getFileMD5HashWithPathForSessionWithPcUploadFileRequestCallbackInfo(
        const std::string& path, const std::shared_ptr<NDOperationSession>& session,
        const std::shared_ptr<FXDictionary>& callbackInfo);
    static Text FileMD5HashCreateWithPath(const std::string& path);
    static bool isNeedCompressTransferWithFileSize(const Text& fileName, std::int64_t fileSize);
    static bool isNotNeedCompressedCompressFile(const std::string& extension);
    static bool isNotNeedCompressedAV(const std::string& extension);
    static bool isNotNeedCompressedImage(const std::string& extension);
    static bool isNotNeedCompressedDoc(const std::string& extension);
    static bool isContainsIllegalChar(const Text& name);
    static std::int32_t getNDPathType(const Text& path);

    // --- paths and IDs, answered from the folder and file caches
    static std::shared_ptr<FileNode> convertPathToID(const Text& path);
    static std::shared_ptr<FileNode> queryFileWithPathArrayAndConfigInfoAndPathAndTmpPath(
        const std::vector<std::string>& components, const std::shared_ptr<NDConfigInfo>& config,
        const std::string& path, const std::string& tmpPath);
    static std::shared_ptr<FileNode> convertPathToParentID(const Text& path);
    static Text convertIDToPath(const std::shared_ptr<FileNode>& node);
    static Text queryFullCatalogIDPathByCatalogID(const Text& catalogID);
    static std::vector<std::string> removeMultiIDs(const std::vector<std::string>& ids);
    // The service's records as file nodes and back; the given record is not changed.
    static std::shared_ptr<FileNode> changeNDContentInfoTofileNode(const std::shared_ptr<NDContentInfo>& content);
    // The same, with the configuration's extended-information switch read once by
    // the caller for a whole page (reading the configuration copies it).
    static std::shared_ptr<FileNode> changeNDContentInfoTofileNode(const std::shared_ptr<NDContentInfo>& content,
                                                                  bool withExtInfo);
    static bool fileNodesCarryExtInfo();
    static std::shared_ptr<FileNode> changeNDCatalogInfoTofileNode(const std::shared_ptr<CatalogInfo>& catalog);
    static std::shared_ptr<NDContentInfo> changeFileNodeToNDContentInfo(const std::shared_ptr<FileNode>& node);
    static std::shared_ptr<CatalogInfo> changeFileNodeNDCatalogInfo(const std::shared_ptr<FileNode>& node);

    // --- helpers
    static std::string getcurrentDateStr();
    static std::int32_t getLocalUpdateTimeToCurrentTime(const Text& stamp);
    static std::int32_t getCurrentTimeBySecond();
    static std::string getCurrentTimeWithFormat(const std::string& pattern);
    static std::int32_t getStringAsciiLength(const Text& text);
    static Text subStringByAsciiLengthWithLength(const Text& text, std::uint32_t limit);
    static Text convertStringFromEncodingToEncoding(const Text& text, const std::string& from, const std::string& to);
    static Text base64Encode(const Text& text);
    static bool checkPhoneNumber(const Text& text);
    static bool isContainHanZi(const Text& text);
    static bool searchValueInArray(std::int32_t value, std::vector<std::int64_t>& array);
    static Text releaseVersionDatetime();
    // Nothing (and a trace) for a name that would leave Documents.
    static Text getDownloadPath(const Text& name);
    static Text getBigIconPathByFacePath(const Text& faceName);
    static std::int32_t getFileSize(const Text& path);
    // Documents/<userSysId>/temp/vcard and …/temp/restore (the latter made when missing);
    // nothing when the user defaults name no usable folder.
    static Text getVcardDocumentPath();
    static Text getRestoreVcardDocumentPath();

    // --- the upload-and-download messages (request types 34 to 40)
    static std::shared_ptr<NDHttpRequest> createUpLoadFileXml(const std::shared_ptr<PcUploadFileRequestInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetUpLoadTaskXml(const std::shared_ptr<SyncUploadTaskInfoInput>& input);
    static std::shared_ptr<NDHttpRequest> createDelUpLoadTaskXml(const std::shared_ptr<DelUploadtaskInput>& input);
    static std::shared_ptr<NDHttpRequest> createDownLoadFileXml(const std::shared_ptr<DownloadRequestInput>& input);
    static std::shared_ptr<NDHttpRequest> createAddOfflineTaskXml(const std::shared_ptr<AddOffLineTaskInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetOfflineTaskXml(const std::shared_ptr<GetOffLineTaskInput>& input);
    static std::shared_ptr<NDHttpRequest> createUpDateOffLineTaskXml(const std::shared_ptr<UpdateOffLineTaskInput>& input);
    // Each sets the result code and, for an exact "0", its output; returns the code (-1: not XML).
    static std::int64_t parseUpLoadFileXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseGetUpLoadTaskXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseDelUpLoadTaskXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseDownLoadFileXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseAddOfflineTaskXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseGetOfflineTaskXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseUpDateOffLineTaskXmlOutput(const Text& xml, const std::shared_ptr<FXDictionary>& output);
    // Puts the builders and readers of types 34 to 40 into the service accessor.
    static void installTransferCodec();
    // --- the account services (request types 44, 52 to 84). A builder gives
    // the request with its body or form; a reader fills the reply dictionary
    // and returns the result it found.
    using Reply = const Text&;
    using Output = const std::shared_ptr<FXDictionary>&;
    static std::shared_ptr<NDHttpRequest> createSetSvcSettingXmlRequest(const std::shared_ptr<SetSvcSettingInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetSvcSettingXmlRequest(const std::shared_ptr<GetSvcSettingInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetLoginRecXmlRequest(const std::shared_ptr<GetLoginRecInput>& input);
    static std::shared_ptr<NDHttpRequest> createDelLoginRecXmlRequest(const std::shared_ptr<DelLoginRecInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetAppBackupStatusXmlRequest(
        const std::shared_ptr<GetAppBackupStatusInput>& input);
    static std::shared_ptr<NDHttpRequest> createUpdateAppBackupListXmlRequest(
        const std::shared_ptr<UpdateAppBackupListInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetAppBackupListXmlRequest(
        const std::shared_ptr<GetAppBackupListInput>& input);
    static std::shared_ptr<NDHttpRequest> createSendNotifySMSXmlRequest(const std::shared_ptr<SendNotifySMSInput>& input);
    static std::shared_ptr<NDHttpRequest> createSendNotifyEmailXmlRequest(
        const std::shared_ptr<SendNotifyEmailInput>& input);
    static std::shared_ptr<NDHttpRequest> createRecordOprLogExXmlRequest(const std::shared_ptr<RecordOprLogExInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetUsrRankXmlRequest(const std::shared_ptr<GetUsrRankInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetLevelXmlRequest(const std::shared_ptr<GetLevelInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetUsrTaskXmlRequest(const std::shared_ptr<GetUsrTaskInput>& input);
    static std::shared_ptr<NDHttpRequest> createReportRankOprXmlRequest(const std::shared_ptr<ReportRankOprInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetPubAccXmlRequest(const std::shared_ptr<GetPubAccInput>& input);
    static std::shared_ptr<NDHttpRequest> createCrtSubPubAccXmlRequest(const std::shared_ptr<CrtSubPubAccInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetPubAccModRecordXmlRequest(
        const std::shared_ptr<GetPubAccModRecordInput>& input);
    static std::int64_t parseSetSvcSettingXmlOutput(Reply reply, Output output);
    static std::int64_t parseGetSvcSettingXmlOutput(Reply reply, Output output);
    static std::int64_t parseGetLoginRecXmlOutput(Reply reply, Output output);
    static std::int64_t parseDelLoginRecXmlOutput(Reply reply, Output output);
    static std::int64_t parseGetAppBackupStatusXmlOutput(Reply reply, Output output);
    static std::int64_t parseUpdateAppBackupListXmlOutput(Reply reply, Output output);
    static std::int64_t parseGetAppBackupListXmlOutput(Reply reply, Output output);
    static std::int64_t parseSendNotifySMSXmlOutput(Reply reply, Output output);
    static std::int64_t parseSendNotifyEmailXmlOutput(Reply reply, Output output);
    static std::int64_t parseRecordOprLogExXmlOutput(Reply reply, Output output);
    static std::int64_t parseGetUsrRankXmOutput(Reply reply, Output output);
    static std::int64_t parseGetLevelXmlOutput(Reply reply, Output output);
    static std::int64_t parseGetUsrTaskXmlOutput(Reply reply, Output output);
    static std::int64_t parseReportRankOprXmlOutput(Reply reply, Output output);
    static std::int64_t parseGetPubAccXmlOutput(Reply reply, Output output);
    static std::int64_t parseCrtSubPubAccXmlOutput(Reply reply, Output output);
    static std::int64_t parseGetPubAccModRecordXmlOutput(Reply reply, Output output);
    // The two feedback forms and their replies (the "code" element, first of each name).
    static std::shared_ptr<NDHttpRequest> createFeedbackFileUploadXmlRequest(
        const std::shared_ptr<FeedbackFileUploadInput>& input);
    static std::shared_ptr<NDHttpRequest> createFeedbackXmlRequest(const std::shared_ptr<FeedbackInput>& input);
    static std::int32_t parseFeedbackFileUploadXmlOutput(Reply reply, Output output);
    static std::int32_t parseFeedbackXmlOutput(Reply reply, Output output);
    // The user information query and the application lock (first element of each name).
    static std::shared_ptr<NDHttpRequest> createQueryUserInfossXml(const std::shared_ptr<QueryUserInfosReq>& input);
    static std::shared_ptr<NDHttpRequest> createGetAppLoginStatusXml(const std::shared_ptr<GetAppLoginStatusInput>& input);
    static std::shared_ptr<NDHttpRequest> createAppLoginXml(const std::shared_ptr<AppLoginInput>& input);
    static std::shared_ptr<NDHttpRequest> createAppLogoutXml(const std::shared_ptr<AppLogoutInput>& input);
    static std::shared_ptr<NDHttpRequest> createSetAppPwdXml(const std::shared_ptr<SetAppPwdInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetAppPwdXml(const std::shared_ptr<GetAppPwdInput>& input);
    static std::shared_ptr<NDHttpRequest> createSetPwdForgotXml(const std::shared_ptr<SetPwdForgotReq>& input);
    static std::shared_ptr<NDHttpRequest> createGetPwdQuestionXml(const std::shared_ptr<GetPwdQuestionReq>& input);
    static std::shared_ptr<NDHttpRequest> createFindPwdXml(const std::shared_ptr<FindPwdReq>& input);
    static std::int32_t parseQueryUserInfoXmlOutput(Reply reply, Output output);
    static std::int32_t parseGetAppLoginStatusXmlOutput(Reply reply, Output output);
    static std::int32_t parseAppLoginXmlOutput(Reply reply, Output output);
    static std::int32_t parseAppLogoutXmlOutput(Reply reply, Output output);
    static std::int32_t parseSetAppPwdXmlOutput(Reply reply, Output output);
    static std::int32_t parseGetAppPwdXmlOutput(Reply reply, Output output);
    static std::int32_t parseSetPwdForgotXmlOutput(Reply reply, Output output);
    static std::int32_t parseGetPwdQuestionXmlOutput(Reply reply, Output output);
    static std::int32_t parseFindPwdReqestXmlOutput(Reply reply, Output output);
    // The marketing service (results in child elements, read whatever the code).
    static std::shared_ptr<NDHttpRequest> createGetMissionInfoXml(const std::shared_ptr<GetMissionInfoInput>& input);
    static std::shared_ptr<NDHttpRequest> createRptMissionXml(const std::shared_ptr<RptMissionInput>& input);
    static std::shared_ptr<NDHttpRequest> createRptInvitationXml(const std::shared_ptr<RptInvitationInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetPushMsgXml(const std::shared_ptr<GetPushMsgInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetAdvertXml(const std::shared_ptr<GetAdvertInput>& input);
    static std::shared_ptr<NDHttpRequest> createRptClickMsgXml(const std::shared_ptr<RptClickMsgInput>& input);
    static std::int32_t parseGetMissionInfoXmlOutput(Reply reply, Output output);
    static std::int32_t parseRptMissionXmlOutput(Reply reply, Output output);
    static std::int32_t parseRptInvitationXmlOutput(Reply reply, Output output);
    static std::int32_t parseGetPushMsgXmlOutput(Reply reply, Output output);
    static std::int32_t parseGetAdvertXmlOutput(Reply reply, Output output);
    static std::int32_t parseRptClickMsgXmlOutput(Reply reply, Output output);
    // Puts the builders and readers above into the rows of types 44 and 52 to 84.
    static void installAccountCodec();

    // --- the message requests (types 11 to 17). The store, listing and
    // detail readers hand their output over under kNDRequestContentIdArray,
    // the contacts reader under ND_COMPONET_KEY_RESPONSE_INFO.
    static std::shared_ptr<NDHttpRequest> createAddMsg(const std::shared_ptr<AddMsgInput>& input);
    static std::shared_ptr<NDHttpRequest> createAddMultiMsg(const std::shared_ptr<AddMultiMsgInput>& input);
    static std::shared_ptr<NDHttpRequest> createDelCatalogMsg(const std::shared_ptr<DelCatalogMsgInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetUniMsg(const std::shared_ptr<GetUniMsgInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetUniMsgByID(const std::shared_ptr<GetUniMsgByIDInput>& input);
    static std::shared_ptr<NDHttpRequest> createGetMsgContactsXmlRequest(const std::shared_ptr<GetMsgContactsInput>& input);
    static std::shared_ptr<NDHttpRequest> createMgtMessageInfoXmlRequest(const std::shared_ptr<MgtMessageInfoInput>& input);
    static std::int64_t parseAddMsgOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseAddMultiMsgOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseDelCatalogMsgOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseGetUniMsgOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseGetUniMsgByIDOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseGetMsgContactsXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static std::int64_t parseMgtMessageInfoXmlOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    static void installMessageCodec();

    // --- the contacts backup's address-book bridge
    // Digits, and a "+" only in front; nothing when no digit stays.
    static Text phoneContactAfterFilter(const Text& text);
    // The person as a record; its image, if any, written as "<record ID>.jpeg"
    // into the folder, with its byte count in `imageSize`.
    static std::shared_ptr<ContactBaseInfo> extractContactBaseInfoFromABPersonAndFoldPathAndImageSize(
        const std::shared_ptr<platform::ABPerson>& person, const std::string& folder, std::int64_t* imageSize);
    // Adds the record as a new person (unsaved); its avatar from the folder.
    static void saveContactsToPhoneAddressBookWithContactWithHeadImageFold(
        const std::shared_ptr<platform::ABAddressBook>& book, const std::shared_ptr<ContactBaseInfo>& contact,
        const std::string& avatarFolder);
    // The index file's header texts, its files' sizes by name and "totalcount".
    static std::map<std::string, std::string> parseVcardConfigXML(const std::string& xml);
    // The volumes and archives the index file names (plain names only).
    static std::vector<std::string> extractFilesInfoFromIndexFile(const std::string& path);
    // The ".bak" and/or ".zip" names of an index; names that are not plain file names are left out with a trace.
    static std::vector<std::string> backupVolumesOfIndex(const std::map<std::string, std::string>& index,
                                                         bool volumes, bool archives);
    // The pieces between the separators, empty ones included.
    static std::vector<std::string> componentsSeparatedByString(const std::string& text, const std::string& separator);
    // A name that came from outside and names a file right inside a folder.
    static bool isPlainFileName(const std::string& name);
    // The folder joined with a plain name; nothing, with a trace, for any other name.
    static std::optional<std::string> pathOfPlainName(const std::string& folder, const std::string& name);
    // MD5 of an asset's bytes read in 1 MiB pieces, reporting progress like the file digest.
    static std::string getFileMD5WithRepresentationForSessionWithPcUploadFileRequestCallbackInfo(
        const std::shared_ptr<platform::ALAssetRepresentation>& representation,
        const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& callbackInfo);
};
