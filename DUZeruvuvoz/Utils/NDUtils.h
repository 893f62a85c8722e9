#pragma once
// The cloud-disk client's shared class operations: configuration access,
// reading replies of the cloud XML interface, the retry policy, reachability,
// the preset catalog IDs, request headers, digests and transfer rules, and the
// small helpers. The request codecs of the neighbouring subsystems add their
// builders and readers here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Foundation/FXTypes.h"

class FileNode;
class FXDictionary;
class FXXmlNode;
class NDConfigInfo;
class NDOperationSession;

inline constexpr const char* kNDTraceCategory = "DUZeruvuvoz";
inline constexpr const char* kNDPresetRootID = "00019700101000000001";
inline constexpr const char* kNDReplyResultCode = "resultCode";
inline constexpr const char* kNDReplyDesc = "desc";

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
};
