// The transfer operations of the cloud-disk manager: uploads (new, resumed,
// information only) of files and photo-library assets, downloads of files,
// thumbnails and URLs, pause and cancel, the single transfer steps, and the
// upload history clean-up.
#include <filesystem>

#include "DUZeruvuvoz/Action/Transfer/DelUploadTaskAction.h"
#include "DUZeruvuvoz/Action/Transfer/DownloadActions.h"
#include "DUZeruvuvoz/Action/Transfer/HttpUploadFileAction.h"
#include "DUZeruvuvoz/Action/Transfer/OfflineTaskActions.h"
#include "DUZeruvuvoz/Action/Transfer/PcUploadFileRequestAction.h"
#include "DUZeruvuvoz/Action/Transfer/RetryingTransferActions.h"
#include "DUZeruvuvoz/Action/Transfer/SyncUploadTaskInfoAction.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionRegistry.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DelUploadTaskParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DownloadRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileFromURLParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetThumbParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcDownloadFile.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/SyncUploadTaskInfoParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/UpdateOffLineTask.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Action/FXActionExecutingItem.h"
#include "FXSchedule/X/Action/FXNoCallbackThisTime.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserNotices.h"

namespace fs = std::filesystem;
using ndtransfer::isEmpty;
using ndtransfer::isAssetPath;

namespace {

using Adapter = FXActionExecutingItem::CallbackAdapter;
using Actions = std::vector<std::shared_ptr<FXGeneralActionBase>>;

// A path that is not set gives false. The lookup uses the error_code overload, so a file system
// error such as a denied folder does not throw; it also reads as "no such file".
bool fileExists(const NDManager::Text& path) {
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

// Null when the callback is not a dictionary or holds no operation. The adapters pass the result
// straight to isZero, which counts null as a failure, so they need no check of their own before
// that test.
std::shared_ptr<NDManagerOperation> operationOf(const FXId& callback) {
    auto dict = FXDictionaryOf(callback);
    return dict ? dict->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
}

// The typed result of a step, or null when the callback carries none. A step that failed early may
// have no response, so the adapters test the pointer before each read and report sizes of 0
// instead.
template <class T>
std::shared_ptr<T> responseOf(const FXId& callback) {
    auto dict = FXDictionaryOf(callback);
    return dict ? dict->objectForKeyAs<T>(ND_COMPONET_KEY_RESPONSE_INFO) : nullptr;
}

// The callback an adapter hands on: the step's operation as `type`, the caller's input and a new output.
FXId reshaped(const FXId& callback, std::int32_t type, const FXId& request, const FXId& response) {
    auto dict = FXDictionary::dictionary();
    if (auto operation = operationOf(callback)) {
        // The type is written into the operation object that came with the callback, not into a
        // copy, so whoever else holds that object sees the new number too. Uploads pass 118 here,
        // file downloads 116, thumbnails 117 and URL downloads 119, so a caller sees one operation
        // type whichever step of the session reported.
        operation->type = type;
        dict->setObjectForKey(FXWrap(operation), ND_COMPONET_KEY_OPERATION_INFO);
    }
    dict->setObjectForKey(request, ND_COMPONET_KEY_REQUEST_INFO);
    dict->setObjectForKey(response, ND_COMPONET_KEY_RESPONSE_INFO);
    return FXWrap(dict);
}

// The result code is text, so it is compared with "0" and not with a number. A missing operation
// and an operation whose code was never set both count as not successful.
bool isZero(const std::shared_ptr<NDManagerOperation>& operation) {
    return operation && operation->resultCode == "0";
}

// The database an operation began under: its reports read only that user's
// records, none once they have signed out.
NDDatabaseManager::DeletionMark markOf(const std::shared_ptr<FXSessionBase>& session) {
    // A session that is null or of another class has no mark of its own; the mark the database
    // holds at this moment is used then.
    auto nd = std::dynamic_pointer_cast<NDOperationSession>(session);
    return nd ? nd->databaseMark : NDDatabaseManager::shareInstance()->cacheDeletionMark();
}

// The stored upload record of (remote path, local path), or an empty node.
std::shared_ptr<TransNode> storedUpload(const std::shared_ptr<PutFileInput>& input,
                                        const std::shared_ptr<FXSessionBase>& session) {
    // The hold has to exist before the lookup and stays until the function returns, so the whole
    // read happens under the mark of the session. Making it later, or in a narrower scope, would
    // leave the lookup outside it.
    NDDatabaseManager::TenureHold held(markOf(session));
    auto node = std::make_shared<TransNode>();
    if (!input ||
        !NDDatabaseManager::shareInstance()->getTransNodeInfoWithLocalPathToTransNode(input->remotePathOrID, input->localPath, node))
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "getTransNodeInfo by remotePath:%@ and localPath:%@ failed!",
                input ? input->remotePathOrID : std::nullopt, input ? input->localPath : std::nullopt);
    // A failed lookup is only logged. The node is returned all the same and is never null, which
    // is why the adapters can set isSuccess on it without a check. Its file may still be null and
    // needs a test.
    return node;
}

// Folds "no node" and "node without an ID" into one empty string, so the converters below need
// just one emptiness test to learn that a path could not be resolved.
std::string idOf(const std::shared_ptr<FileNode>& node) { return node ? node->fileNodeID.value_or("") : std::string(); }

// The input, valid, its local folder made when missing.
bool prepareLocalFolder(bool valid, const NDManager::Text& localPath, platform::Error* error) {
    // The caller works out the flag as "input is set and valid", so a null input arrives here as
    // false and is refused like an invalid one. Once this function has returned true, callers may
    // dereference their input.
    if (!valid) {
        NDManager::refuse(error, "IllegalInputParam!");
        return false;
    }
    // A bare file name has no folder part; the text is then empty and nothing is created.
    // Otherwise all missing levels of the folder are made, not just the last.
    auto folder = ndtransfer::deletingLastPathComponent(localPath.value_or(""));
    std::error_code ec;
    if (!folder.empty() && !fs::exists(folder, ec)) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "folder is not exist, create it! folderPath:%@", folder);
        std::error_code made;
        // create_directories also returns false when there was nothing left to create, for
        // instance because another thread made the folder after the test above. The second look
        // with is_directory accepts that case, so only a folder that is really absent counts as a
        // failure.
        if (!fs::create_directories(folder, made) && !fs::is_directory(folder, ec)) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "create folder failed! error:%d, folderPath:%@", made.value(), folder);
            // This is the one refusal here that also raises a notice for the user; the caller gets
            // code 10 in its error object as well.
            platform::UserNotices::postUnsaved(made.value(), "下载的文件");
            NDManager::refuse(error, "", 10);
            return false;
        }
    }
    return true;
}

// Option values may have been stored as int, as 64-bit integer or as text, so each form is tried
// in turn. A "sign" of 101 and a "sign" of "101" both give 101. A missing input, option table or
// key, and a value of another type, give 0, which cannot be told apart from a stored 0.
std::int64_t optionInteger(const std::shared_ptr<NDRequestBase>& input, const std::string& key) {
    auto value = input && input->option ? input->option->objectForKey(key) : FXId{};
    if (auto i = FXCast<int>(value)) return *i;
    if (auto l = FXCast<std::int64_t>(value)) return *l;
    if (auto t = FXCast<std::string>(value)) return ndtransfer::longLongValue(*t);
    return 0;
}

// Accepts text alone: a number stored under the key gives no value, unlike in optionInteger. An
// empty text is returned as it is, so callers still test with isEmpty.
NDManager::Text optionText(const std::shared_ptr<NDRequestBase>& input, const std::string& key) {
    auto value = input && input->option ? input->option->objectForKey(key) : FXId{};
    if (auto t = FXCast<std::string>(value)) return *t;
    return std::nullopt;
}

}  // namespace

// ============================================================ registration

void NDManager::registerTransferActions() {
    ndtransfer::registerTransferActionClasses();
    NDUtils::installTransferCodec();
    // The hook looks up the shared manager each time it is called and does not capture this
    // object, so it keeps no pointer to the manager that happened to register it.
    setProcessCancelUploadTaskHook([](const std::string& taskID, const std::string& fileName) {
        shareInstance()->processCancelUploadTaskWithFileName(taskID, fileName);
    });
}

// ============================================================ sessions

namespace {

// The session is null when none could be made, so callers test it before use. The actions keep the
// order in which they run, and callers use their index to attach an adapter: actions[0] is the
// first step, actions[1] the second.
struct TransferSession {
    std::shared_ptr<NDOperationSession> session;
    Actions actions;
};

// A session running the given action classes in order.
template <class... ActionClasses>
TransferSession makeSession(NDManager& manager, const std::string& source, const std::shared_ptr<NDRequestBase>& caller) {
    TransferSession made;
    // A braced list is evaluated from left to right, so the vector follows the order of the
    // template arguments. The indexes used by the callers and the order of execution both depend
    // on this.
    made.actions = {fxActionOf<ActionClasses>()...};
    FXSessionBase::ActionList items;
    for (const auto& action : made.actions) items.push_back(FXActionExecutingItem::itemWithAction(action));
    made.session = std::dynamic_pointer_cast<NDOperationSession>(manager.requestOperationSessionWithActions(items, source));
    if (!made.session) return made;
    // The caller may be null, as it is for singleStep, which sets the callback target and selector
    // itself afterwards. For the other operations the reports go to the target and selector of the
    // caller's input.
    made.session->requestBaseData = caller;
    if (caller) {
        // The input refers to its target weakly and lock() gives null once the target is gone. The
        // session then gets a null target and no dangling one.
        made.session->setCallbackTarget(caller->callbackTarget.lock());
        made.session->setCallbackSelector(caller->callbackSelector);
    }
    // The default done logic is added to each action once the session exists, because it is tied
    // to the pair of action and session. Final logic and adapters are left to the operation that
    // asked for the session.
    for (const auto& action : made.actions) manager.addDefaultDoneLogicforActionWithSession(action, made.session);
    return made;
}

}  // namespace

// ============================================================ uploads

void NDManager::ConvertUploadInfoToParentCatalogIDToContentNameToContentID(const std::shared_ptr<PutFileInput>& input,
                                                                          std::string* parentCatalogID,
                                                                          std::string* contentName,
                                                                          std::string* contentID) {
    std::string parent, name, content;
    const auto remote = input->remotePathOrID.value_or("");
    const auto local = input->localPath.value_or("");
    // Type 1 is a folder path that ends in a slash, so the local file name can be appended
    // directly: "/docs/" and "/tmp/x.txt" give the name "x.txt" and a lookup of "/docs/x.txt".
    // Type 2 is a full file path: for "/docs/x.txt" the parent is looked up as "/docs/" and the
    // name comes from the remote path, not from the local file.
    switch (NDUtils::getNDPathType(input->remotePathOrID)) {
        case 1:
            parent = idOf(NDUtils::convertPathToID(remote));
            name = ndtransfer::lastPathComponent(local);
            content = idOf(NDUtils::convertPathToID(remote + name));
            break;
        case 2:
            parent = idOf(NDUtils::convertPathToID(ndtransfer::deletingLastPathComponent(remote) + "/"));
            name = ndtransfer::lastPathComponent(remote);
            content = idOf(NDUtils::convertPathToID(remote));
            break;
        case 3: {
            // Type 3 is a folder ID followed by one closing character, which is cut off: "abc/"
            // gives the parent "abc". To find an existing file of that name the ID has to be
            // turned back into a path first; when that fails the content ID stays empty, while
            // parent and name are still delivered.
            parent = remote.substr(0, remote.size() - 1);
            name = ndtransfer::lastPathComponent(local);
            auto folder = std::make_shared<FileNode>();
            folder->fileNodeID = parent;
            if (auto path = NDUtils::convertIDToPath(folder)) content = idOf(NDUtils::convertPathToID(*path + name));
            break;
        }
        case 4: {
            // For a file ID the parent is sought in three places, and the first that is not empty
            // wins: the cached node of the file, the last component of the share path, and the
            // part of the ID before its last component. With "p1/f1", no cached node and no share
            // path, the parent is "p1" and the name "f1". The content ID is the remote value
            // itself.
            auto cached = NDDatabaseManager::shareInstance()->queryFolderViewFileCacheByContentID(remote);
            parent = cached ? cached->parentID.value_or("") : std::string();
            if (parent.empty() && !isEmpty(input->sharePath)) parent = ndtransfer::lastPathComponent(*input->sharePath);
            if (parent.empty()) parent = ndtransfer::deletingLastPathComponent(remote);
            name = ndtransfer::lastPathComponent(remote);
            content = remote;
            break;
        }
        default: break;
    }
    // An output is written only when a value was found, and a null pointer means the caller does
    // not want that value. Callers therefore pass strings that start out empty and read "still
    // empty" as "not resolved"; a string with old content would keep it.
    if (parentCatalogID && !parent.empty()) *parentCatalogID = parent;
    if (contentName && !name.empty()) *contentName = name;
    if (contentID && !content.empty()) *contentID = content;
}

namespace {

// The common checks of putFile and innerPutFile: the input and the local file.
bool checkUpload(const std::shared_ptr<PutFileInput>& input, platform::Error* error) {
    if (!input || !input->isInputValid()) {
        NDManager::refuse(error, "IllegalInputParam!");
        return false;
    }
    // Asset paths of the photo library are not files on disk, so the existence test is skipped for
    // them. For other paths a missing file is refused with code 8 before any session is made.
    if (!isAssetPath(input->localPath) && !fileExists(input->localPath)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "LocalFile:%@ NotFound!", input->localPath);
        NDManager::refuse(error, "", 8);
        return false;
    }
    return true;
}

// An unfinished upload of the same file to the same place is recorded.
bool uploadRecorded(const std::shared_ptr<PutFileInput>& input, platform::Error* error) {
    // Returns true when the upload must not start, and has then already filled the error with code
    // 12. A record counts only if it has both a task ID and a file; one left without a task ID
    // does not block a new attempt.
    auto node = std::make_shared<TransNode>();
    if (NDDatabaseManager::shareInstance()->getTransNodeInfoWithLocalPathToTransNode(input->remotePathOrID, input->localPath, node) &&
        !isEmpty(node->taskID) && node->file) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "LocalTransExist! remotePath:%@, localPath:%@, operType:%d",
                input->remotePathOrID, input->localPath, input->operType);
        NDManager::refuse(error, "", 12);
        return true;
    }
    return false;
}

}  // namespace

// Returns 0 when nothing was started. Only operType 0 is checked for a recorded upload and for a
// parent that can be resolved; the other types go to PutFileAction after the common checks alone,
// since a resume, for example, expects a record to exist.
std::uint32_t NDManager::putFileError(const std::shared_ptr<PutFileInput>& input, platform::Error* error) {
    if (!checkUpload(input, error)) return 0;
    if (input->operType == 0) {
        if (uploadRecorded(input, error)) return 0;
        std::string parent;
        ConvertUploadInfoToParentCatalogIDToContentNameToContentID(input, &parent, nullptr, nullptr);
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "parentCatalogID:%@", parent);
        if (parent.empty()) return refuse(error, "invalid input!");
    }
    auto made = makeSession<PutFileAction>(*this, fxSelector<&NDManager::putFileError>(), input);
    return made.session ? runActionsWithSession(made.session) : 0;
}

// Chooses the way by operType: 3 asks for information, 2 resumes, and the rest start a new upload.
// Types 2 and 3 have to leave before the check for a recorded upload, because both work from that
// very record and would otherwise be refused with code 12.
std::uint32_t NDManager::innerPutFileError(const std::shared_ptr<PutFileInput>& input, platform::Error* error) {
    if (!checkUpload(input, error)) return 0;
    if (input->operType == 3) return getUploadInfoError(input, error);
    if (input->operType == 2) return putFileResumeError(input, error);
    if (uploadRecorded(input, error)) return 0;
    return putFileWithNewTypeError(input, error);
}

bool NDManager::createUploadWithLocalPathWithParentCatalogIDWithOperatinWithOldContentIDWithExifCreateTimeUploadFileRequestDataError(
    const Text& contentName, const Text& localPath, const Text& parentCatalogID, std::int64_t operation,
    const Text& oldContentID, const Text& exifCreateTime, const std::shared_ptr<PcUploadFileRequestInput>& request,
    platform::Error* error) {
    // The content name is not among the checks. The two paths must not be empty, so a parent that
    // could not be resolved is stopped here with "invalid input!" when the caller did not test it.
    if (isEmpty(localPath) || isEmpty(parentCatalogID) || !request) {
        refuse(error, "invalid input!");
        return false;
    }
    request->ownerMSISDN = NDUtils::getConfigInfo()->strUserID;
    request->fileCount = 1;
    // The size is read from disk for ordinary files only. For an asset the total stays at what the
    // request already held, and the content entry below takes over the same figure. If the file
    // exists but its size cannot be read, 0 is used.
    if (!isAssetPath(localPath)) {
        if (!fileExists(localPath)) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "upload file not exist! localPath:%@", localPath);
            refuse(error, "", 8);
            return false;
        }
        std::error_code ec;
        auto size = fs::file_size(*localPath, ec);
        request->totalSize = ec ? 0 : static_cast<std::int64_t>(size);
    }
    auto content = std::make_shared<UploadContentInfo>();
    content->contentName = contentName;
    content->contentSize = request->totalSize;
    // The old content ID is passed on only for operation 1, the update of existing content. A new
    // upload ignores it, even if the converter found a file of the same name.
    if (operation == 1 && !isEmpty(oldContentID)) content->updateContentID = oldContentID;
    if (!isEmpty(exifCreateTime)) {
        content->exif = std::make_shared<NDExif>();
        content->exif->createTime = exifCreateTime;
    }
    // One entry, in keeping with the file count of 1 set above and with a total size equal to the
    // size of that entry. Sending several files in one request would mean changing all three
    // together.
    request->uploadContentList = {content};
    request->parentCatalogID = parentCatalogID;
    request->operation = operation;
    // Gives 2 for operation 0 and 0 for the others. Callers that want another value have to set it
    // after this function has run, as it is overwritten here.
    request->manualRename = operation == 0 ? 2 : 0;
    return true;
}

// Builds the inputs of both upload steps: the request through the function above, then the local
// path for the transfer. The path is stored only after the request was made, so a refusal leaves
// the transfer input untouched.
bool NDManager::createUploadWithLocalPathWithParentCatalogIDWithOperatinWithOldContentIDWithExifCreateTimeUploadFileRequestDataPcUploadFileDataError(
    const Text& contentName, const Text& localPath, const Text& parentCatalogID, std::int64_t operation,
    const Text& oldContentID, const Text& exifCreateTime, const std::shared_ptr<PcUploadFileRequestInput>& request,
    const std::shared_ptr<PcUploadFileInput>& upload, platform::Error* error) {
    if (isEmpty(localPath) || isEmpty(parentCatalogID) || !request || !upload) {
        refuse(error, "invalid input!");
        return false;
    }
    if (!createUploadWithLocalPathWithParentCatalogIDWithOperatinWithOldContentIDWithExifCreateTimeUploadFileRequestDataError(
            contentName, localPath, parentCatalogID, operation, oldContentID, exifCreateTime, request, error)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "createUpload uploadFileRequestData failed!");
        return false;
    }
    upload->localFilePath = localPath;
    return true;
}

// Runs the upload as one session of two steps, the request to the server and the HTTP transfer,
// and makes them look like a single operation to the caller. It dereferences the input at once and
// does not check it; innerPutFileError has done so on both ways that lead here.
std::uint32_t NDManager::putFileWithNewTypeError(const std::shared_ptr<PutFileInput>& input, platform::Error* error) {
    std::string parent, name, content;
    ConvertUploadInfoToParentCatalogIDToContentNameToContentID(input, &parent, &name, &content);
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "parentCatalogID:%@, fileName:%@, contentID:%@", parent, name, content);
    // Only operType 1 becomes an update. An operType 2 that falls back here from
    // putFileResumeError gives 0 and is uploaded as new content.
    std::int64_t operation = input->operType == 1 ? 1 : 0;
    auto request = std::make_shared<PcUploadFileRequestInput>();
    auto upload = std::make_shared<PcUploadFileInput>();
    bool made =
        createUploadWithLocalPathWithParentCatalogIDWithOperatinWithOldContentIDWithExifCreateTimeUploadFileRequestDataPcUploadFileDataError(
            name, input->localPath, parent, operation, content, optionText(input, "ExifCreateTime"), request, upload, error);
    // These changes must follow the builder, which has just written 2 or 0 into manualRename: a
    // new upload with "sign" 101 goes from 2 to 3. They also run after a failed build, which does
    // no harm, as the request object exists and is dropped below.
    if (optionInteger(input, "sign") == 101) request->manualRename = 3;
    if (!isEmpty(input->sharePath)) request->path = input->sharePath;
    request->requestHeader = input->requestHeader;
    if (!made) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "createFirstStage uploadFileRequestData failed");
        return 0;
    }
    auto built = makeSession<PcUploadFileRequestAction, HttpUploadFileAction>(*this, fxSelector<&NDManager::putFileWithNewTypeError>(), input);
    auto session = built.session;
    if (!session) return 0;
    // Both step inputs are stored in the session before it is run, under their typed keys. The
    // first adapter below reads the request back from there to learn the total size.
    session->setRecord(ndkey::pcUploadFileRequestInput, request);
    session->setRecord(ndkey::pcUploadFileInput, upload);
    session->addFinalLogicWithTarget(fxSelector<&NDManager::finalLogic>(), shared_from_this());
    session->addCallbackAdapterForAction(
        [input](const FXId& callback, const std::shared_ptr<FXSessionBase>& s) -> FXId {
            auto operation = operationOf(callback);
            auto response = responseOf<PcUploadFileRequestOutput>(callback);
            // A successful first step is kept from the caller, because the transfer goes on and
            // will report for itself. That needs a result code of "0" and an upload result; a "0"
            // without the upload result is passed on as a report with isSuccess false.
            if (isZero(operation) && response && response->uploadResult) return FXNoCallbackThisTime::marker();
            if (!isZero(operation))
                FXTRACE(FXTraceLevelError, kNDTraceCategory, "PcUploadFileRequestAction failed! resultCode:%@, resultDesc:%@",
                        operation ? operation->resultCode : std::nullopt, operation ? operation->resultDesc : std::nullopt);
            auto output = std::make_shared<PutFileOutput>();
            output->transNode = storedUpload(input, s);
            output->transNode->isSuccess = false;
            auto nd = std::dynamic_pointer_cast<NDOperationSession>(s);
            // The total size comes from the stored request and not from the response, which may be
            // missing after a failure. Together with the digest size from the response, a caller
            // can still show how far the step got.
            auto request = nd ? nd->record(ndkey::pcUploadFileRequestInput) : nullptr;
            output->llTotalSize = request ? request->totalSize : 0;
            output->llDigestCurrentSize = response ? response->llDigestCurrentSize : 0;
            return reshaped(callback, 118, FXWrap(input), FXWrap(output));
        },
        built.actions[0]);
    session->addCallbackAdapterForAction(
        [input](const FXId& callback, const std::shared_ptr<FXSessionBase>& s) -> FXId {
            auto operation = operationOf(callback);
            auto response = responseOf<PcUploadFileOutput>(callback);
            auto output = std::make_shared<PutFileOutput>();
            output->transNode = storedUpload(input, s);
            // A report with result "0" that is not finished is progress, so isSuccess stays false
            // until bIsFinish is set. Callers should not read false as a failure without looking
            // at the result code. The record is looked up again for each report.
            output->transNode->isSuccess = isZero(operation) && response && response->bIsFinish;
            // The file of the record may be null when the lookup failed, hence the test. The flag
            // is taken from the response's isFirstStageSuccess and is false without a response.
            if (output->transNode->file) output->transNode->file->isSecondUpload = response && response->isFirstStageSuccess;
            output->llCurrentSize = response ? response->llCurrentSize : 0;
            output->llTotalSize = response ? response->llTotalSize : 0;
            // Digest and total are made equal, so during the transfer the digest part reads as
            // complete. With a total of 5000 bytes and 1200 sent, the report says 1200 of 5000
            // transferred and 5000 of 5000 digested.
            output->llDigestCurrentSize = output->llTotalSize;
            return reshaped(callback, 118, FXWrap(input), FXWrap(output));
        },
        built.actions[1]);
    return runActionsWithSession(session);
}

// Continues a recorded upload: the first step syncs the task with the server, the second transfers
// the data. It relies on the checks of innerPutFileError and uses the input without testing it for
// null.
std::uint32_t NDManager::putFileResumeError(const std::shared_ptr<PutFileInput>& input, platform::Error* error) {
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "%@", input->description());
    auto node = std::make_shared<TransNode>();
    if (!NDDatabaseManager::shareInstance()->getTransNodeInfoWithLocalPathToTransNode(input->remotePathOrID, input->localPath, node))
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "getTransNodeInfo failed! remotePath:%@, localpath:%@",
                input->remotePathOrID, input->localPath);
    auto contentID = node->file ? node->file->fileNodeID : std::nullopt;
    // Both IDs are needed to name the task to the server. When either is missing, or there is no
    // record at all, the resume quietly becomes a new upload, and the returned number is that of
    // the new session.
    if (isEmpty(contentID) || isEmpty(node->taskID)) {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "getTransNodeInfo failed, change Resume to New. remotePath:%@, localpath:%@",
                input->remotePathOrID, input->localPath);
        return putFileWithNewTypeError(input, error);
    }
    auto sync = std::make_shared<SyncUploadTaskInfoInput>();
    sync->account = NDUtils::getConfigInfo()->strUserID;
    auto task = std::make_shared<LiteTaskInfo>();
    task->taskID = node->taskID;
    task->contentID = contentID;
    // The file cannot be null at this point: a content ID that is not empty came from it, and the
    // test above has returned for the other cases.
    task->path = node->file->path;
    sync->taskList = {task};
    if (!sync->isInputValid()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "SyncUploadTaskInfoInput is invalid!");
        return refuse(error, "", 6);
    }
    auto upload = std::make_shared<PcUploadFileInput>();
    upload->localFilePath = input->localPath;
    auto built = makeSession<SyncUploadTaskInfoAction, HttpUploadFileAction>(*this, fxSelector<&NDManager::putFileResumeError>(), input);
    auto session = built.session;
    if (!session) return 0;
    session->setRecord(ndkey::syncUploadTaskInfoInput, sync);
    session->setRecord(ndkey::pcUploadFileInput, upload);
    session->addFinalLogicWithTarget(fxSelector<&NDManager::finalLogic>(), shared_from_this());
    session->addCallbackAdapterForAction(
        [input](const FXId& callback, const std::shared_ptr<FXSessionBase>& s) -> FXId {
            auto operation = operationOf(callback);
            // The sync step is silent whenever its code is "0"; unlike the first step of a new
            // upload it has no response to inspect. Only a failure is turned into an upload
            // report, with the stored record and no sizes set.
            if (isZero(operation)) return FXNoCallbackThisTime::marker();
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "SyncUploadTaskInfoAction failed! resultCode:%@, resultDesc:%@",
                    operation ? operation->resultCode : std::nullopt, operation ? operation->resultDesc : std::nullopt);
            auto output = std::make_shared<PutFileOutput>();
            output->transNode = storedUpload(input, s);
            output->transNode->isSuccess = false;
            return reshaped(callback, 118, FXWrap(input), FXWrap(output));
        },
        built.actions[0]);
    session->addCallbackAdapterForAction(
        [input](const FXId& callback, const std::shared_ptr<FXSessionBase>& s) -> FXId {
            auto operation = operationOf(callback);
            auto response = responseOf<PcUploadFileOutput>(callback);
            auto output = std::make_shared<PutFileOutput>();
            output->transNode = storedUpload(input, s);
            // The same rule as for a new upload: success needs the code "0" and a finished
            // response, so reports in between carry false. The second-upload flag of the file is
            // left as the record holds it.
            output->transNode->isSuccess = isZero(operation) && response && response->bIsFinish;
            output->llCurrentSize = response ? response->llCurrentSize : 0;
            output->llTotalSize = response ? response->llTotalSize : 0;
            output->llDigestCurrentSize = output->llTotalSize;
            return reshaped(callback, 118, FXWrap(input), FXWrap(output));
        },
        built.actions[1]);
    return runActionsWithSession(session);
}

// A recorded upload with both IDs is asked about by task; otherwise a request describing the local
// file is sent. The record is looked up here and its IDs are handed on, so the sync variant does
// not repeat the search by paths.
std::uint32_t NDManager::getUploadInfoError(const std::shared_ptr<PutFileInput>& input, platform::Error* error) {
    auto node = std::make_shared<TransNode>();
    if (NDDatabaseManager::shareInstance()->getTransNodeInfoWithLocalPathToTransNode(input->remotePathOrID, input->localPath, node) &&
        node->file && !isEmpty(node->file->fileNodeID) && !isEmpty(node->taskID))
        return getUploadInfoBySyncUploadtaskWithContentIDAndTaskIDError(input, *node->file->fileNodeID, *node->taskID, error);
    return getUploadInfoByPcUploadRequestError(input, error);
}

std::uint32_t NDManager::getUploadInfoByPcUploadRequestError(const std::shared_ptr<PutFileInput>& input, platform::Error* error) {
    std::string parent, name;
    ConvertUploadInfoToParentCatalogIDToContentNameToContentID(input, &parent, &name, nullptr);
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "parentCatalogID:%@, fileName:%@", parent, name);
    auto request = std::make_shared<PcUploadFileRequestInput>();
    // The request is always built as operation 0 without an old content ID, so a file already
    // present under that name is not named to the server. The converter is given no content ID
    // pointer for the same reason.
    bool made = createUploadWithLocalPathWithParentCatalogIDWithOperatinWithOldContentIDWithExifCreateTimeUploadFileRequestDataError(
        name, input->localPath, parent, 0, std::nullopt, std::nullopt, request, error);
    if (optionInteger(input, "sign") == 101) request->manualRename = 3;
    if (!made) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "createFirstStage uploadFileRequestData failed");
        return 0;
    }
    // The session contains only the request step. Without HttpUploadFileAction no file data is
    // transferred; the adapter answers from the stored upload record.
    auto built = makeSession<PcUploadFileRequestAction>(*this, fxSelector<&NDManager::getUploadInfoByPcUploadRequestError>(), input);
    if (!built.session) return 0;
    built.session->setRecord(ndkey::pcUploadFileRequestInput, request);
    built.session->addCallbackAdapterForAction(
        [input](const FXId& callback, const std::shared_ptr<FXSessionBase>& s) -> FXId {
            auto output = std::make_shared<PutFileOutput>();
            output->transNode = storedUpload(input, s);
            // The type of the node tells the caller what kind of transfer it describes: 0 for
            // these upload reports, 1 for file downloads, 2 for thumbnails and 3 for downloads
            // from a URL.
            output->transNode->type = 0;
            output->transNode->isSuccess = true;
            return reshaped(callback, 118, FXWrap(input), FXWrap(output));
        },
        built.actions[0]);
    return runActionsWithSession(built.session);
}

// Needs IDs that are not empty, which getUploadInfoError has checked. The error parameter is
// unnamed because it is never written: a return of 0 from here brings no error code.
std::uint32_t NDManager::getUploadInfoBySyncUploadtaskWithContentIDAndTaskIDError(const std::shared_ptr<PutFileInput>& input,
                                                                                 const std::string& contentID,
                                                                                 const std::string& taskID,
                                                                                 platform::Error*) {
    auto sync = std::make_shared<SyncUploadTaskInfoInput>();
    sync->account = NDUtils::getConfigInfo()->strUserID;
    auto task = std::make_shared<LiteTaskInfo>();
    task->taskID = taskID;
    task->contentID = contentID;
    sync->taskList = {task};
    auto built = makeSession<SyncUploadTaskInfoAction>(*this, fxSelector<&NDManager::getUploadInfoBySyncUploadtaskWithContentIDAndTaskIDError>(), input);
    if (!built.session) return 0;
    built.session->setRecord(ndkey::syncUploadTaskInfoInput, sync);
    built.session->addCallbackAdapterForAction(
        [input, taskID](const FXId& callback, const std::shared_ptr<FXSessionBase>& s) -> FXId {
            auto output = std::make_shared<PutFileOutput>();
            output->transNode = std::make_shared<TransNode>();
            // The hold comes before the lookup, as in storedUpload, so the record is read under
            // the mark of this session. The search goes by task ID here, hence its capture; a
            // failed one leaves an empty node in the output, not a null one.
            NDDatabaseManager::TenureHold held(markOf(s));
            if (!NDDatabaseManager::shareInstance()->getTransNodeInfoToTransNode(taskID, output->transNode))
                FXTRACE(FXTraceLevelError, kNDTraceCategory, "getTransNodeInfo by taskID:%@ failed!", taskID);
            output->transNode->type = 0;
            output->transNode->isSuccess = true;
            return reshaped(callback, 118, FXWrap(input), FXWrap(output));
        },
        built.actions[0]);
    return runActionsWithSession(built.session);
}

// Works in two parts: local records older than the configured number of days are deleted first,
// then a delete request is started for each failed upload that remains. In this order expired
// records are gone before the failed list is read.
void NDManager::clearHistoryTransTask() {
    auto db = NDDatabaseManager::shareInstance();
    auto days = NDUtils::getConfigInfo()->orlenta_Upload_ExpireTime;
    // A value of 0 or less switches the deletion by age off, while the failed uploads are still
    // handled. With 7 days the interval is 7 * 24 * 60 * 60 = 604800 seconds, counted back from
    // now.
    if (days > 0) {
        double interval = static_cast<double>(days) * 24 * 60 * 60;
        auto now = platform::Date::now();
        // The cut is written as 14 digits, from the year down to the second, so texts of this form
        // sort in the same order as the times they stand for.
        auto cut = platform::DateFormatter("yyyyMMddHHmmss")
                       .stringFromDate(platform::Date::fromTimeIntervalSince1970(now.timeIntervalSince1970() - interval));
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "currentTime:%@, expireInterval:%f, expireTime:%@",
                ndtransfer::nowText(), interval, cut);
        if (!db->deleteTransBeforeTime(cut)) FXTRACE(FXTraceLevelError, kNDTraceCategory, "deleteTransBeforeTime:%@ failed!", cut);
    }
    NDDatabaseManager::TransNodes failed;
    if (!db->getFailedTransList(&failed)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "getFailedTransList failed!");
        return;
    }
    for (const auto& node : failed) {
        // Without a task ID there is nothing the delete request could name, so such a record is
        // skipped and stays in the database.
        if (!node || isEmpty(node->taskID)) continue;
        auto input = std::make_shared<DelUploadtaskInput>();
        input->account = NDUtils::getConfigInfo()->strUserID;
        input->uploadTaskID = node->taskID;
        input->fileName = node->file ? node->file->name : std::nullopt;
        // Each task has its own error object and a refused request is only logged, so one failure
        // does not keep the others from being deleted. The inputs get no callback target; nobody
        // is told of the results.
        platform::Error error;
        if (delUpLoadTaskError(input, &error) == 0)
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "delUpLoadTask failed! errorCode:%d delUpLoadTask:%@", error.code,
                    input->description());
    }
}

// Pause and cancel take the same path and differ only in the context text, which is how the
// cancelled operation can tell them apart. The text is therefore part of the contract and must not
// be changed on one side alone.
std::uint32_t NDManager::pauseTransferError(std::uint32_t sequence, platform::Error*) {
    cancelOperationWithContext(sequence, FXId(std::string("pauseTransfer")));
    // The result is fixed and says nothing about whether an operation with that number was found.
    // It is not 0, so callers that take 0 for failure read it as success.
    return 0xFFFFFFFFu;
}

std::uint32_t NDManager::cancelTransferError(std::uint32_t sequence, platform::Error*) {
    cancelOperationWithContext(sequence, FXId(std::string("cancelTransfer")));
    return 0xFFFFFFFFu;
}

// Called through the hook set in registerTransferActions. Both texts must be present, otherwise
// nothing is deleted and the clean-up does not run either.
void NDManager::processCancelUploadTaskWithFileName(const std::string& taskID, const std::string& fileName) {
    if (taskID.empty() || fileName.empty()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "taskID:%@ and fileName:%@ can not be empty!", taskID, fileName);
        return;
    }
    auto input = std::make_shared<DelUploadtaskInput>();
    input->account = NDUtils::getConfigInfo()->strUserID;
    input->uploadTaskID = taskID;
    platform::Error error;
    if (delUpLoadTaskError(input, &error) == 0)
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "delUpLoadTask failed! error:%d", error.code);
    // The history clean-up follows even when the delete request above was refused, so every
    // accepted call also sweeps expired and failed uploads.
    clearHistoryTransTask();
}

// ============================================================ downloads

void NDManager::ConvertDownLoadInfoToContentID(const std::shared_ptr<GetFileInput>& input, std::string* contentID) {
    std::string content;
    // Only files can be downloaded: a file ID (4) is used as it stands and a file path (2) is
    // looked up. The folder types 1 and 3 fall to the default and leave the output untouched,
    // which downloadContentID turns into a refusal.
    switch (NDUtils::getNDPathType(input->remotePathOrID)) {
        case 4: content = input->remotePathOrID.value_or(""); break;
        case 2: content = idOf(NDUtils::convertPathToID(input->remotePathOrID)); break;
        default: break;
    }
    if (contentID && !content.empty()) *contentID = content;
}

void NDManager::ConvertGetThumbInfoToThumbUrl(const std::shared_ptr<GetThumbInput>& input, std::string* thumbUrl) {
    // The node stays null for folder types and for a file that is not cached. That is no error
    // here: the URL is then empty, the output is not written, and getThumbError refuses the call.
    std::shared_ptr<FileNode> node;
    switch (NDUtils::getNDPathType(input->remotePathOrID)) {
        case 2: node = NDUtils::convertPathToID(input->remotePathOrID); break;
        case 4: node = NDDatabaseManager::shareInstance()->queryFolderViewFileCacheByContentID(input->remotePathOrID); break;
        default: break;
    }
    std::string url;
    // Type 0 selects the large thumbnail and 2 the small one. Another value is logged and ends
    // like a missing URL, so the caller sees the same refusal in both cases.
    if (input->thumbType == 0) {
        url = node ? node->bigThumbURL.value_or("") : std::string();
    } else if (input->thumbType == 2) {
        url = node ? node->thumbURL.value_or("") : std::string();
    } else {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "do not support thumbType:%d", input->thumbType);
    }
    if (thumbUrl && !url.empty()) *thumbUrl = url;
}

namespace {

// The content ID of a download; empty, with the refusal 5, when the path is not cached.
std::string downloadContentID(NDManager& manager, const std::shared_ptr<GetFileInput>& input, platform::Error* error) {
    // An empty return always comes with the error filled in, so callers can simply return 0.
    // Unlike the converter it gives the ID back by value.
    std::string content;
    manager.ConvertDownLoadInfoToContentID(input, &content);
    if (content.empty()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "can not find content from remotePath:%@!", input->remotePathOrID);
        NDManager::refuse(error, "", 5);
    } else {
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "get contentID:%@ from remotePath:%@", content, input->remotePathOrID);
    }
    return content;
}

// True means "refused", with code 9 already set. Only operType 0 protects an existing file; with
// the other types a file at the local path is accepted and the download goes on.
bool refuseExistingFile(std::int32_t operType, const NDManager::Text& localPath, platform::Error* error) {
    if (operType == 0 && fileExists(localPath)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "LocalFileExist! localPath:%@", localPath);
        NDManager::refuse(error, "", 9);
        return true;
    }
    return false;
}

// The remote file of a download result: the cached node, or one made of the content ID.
std::shared_ptr<FileNode> downloadFileNode(const std::shared_ptr<GetFileInput>& input, const std::string& contentID) {
    // The ID was known when the download began, but the path may not resolve any more when a
    // report arrives. The fallback node makes sure each report still names the file, though only
    // by its ID, without name or path.
    if (auto node = NDUtils::convertPathToID(input->remotePathOrID)) return node;
    auto node = std::make_shared<FileNode>();
    node->fileNodeID = contentID;
    node->isFile = true;
    return node;
}

}  // namespace

std::uint32_t NDManager::getFileError(const std::shared_ptr<GetFileInput>& input, platform::Error* error) {
    // This check has to come first: it is the one that copes with a null input, and the lines
    // after it dereference the input freely.
    if (!prepareLocalFolder(input && input->isInputValid(), input ? input->localPath : std::nullopt, error)) return 0;
    // The ID itself is not used here. The call serves to refuse an unknown remote file with code 5
    // before a session is made.
    if (downloadContentID(*this, input, error).empty()) return 0;
    if (refuseExistingFile(input->operType, input->localPath, error)) return 0;
    auto made = makeSession<GetFileAction>(*this, fxSelector<&NDManager::getFileError>(), input);
    return made.session ? runActionsWithSession(made.session) : 0;
}

bool NDManager::createDownLoadWithLocalPathDownloadRequestDataDownloadFileData(
    const Text& contentID, const Text& localPath, const std::shared_ptr<DownloadRequestInput>& request,
    const std::shared_ptr<PcDownloadFileInput>& download) {
    // Fails only when one of the two objects is missing; the ID and the path are stored without a
    // check. It has no error parameter, so the caller chooses the code, which is 6 in
    // innerGetFileError.
    if (!request || !download) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "downloadRequestIn and pcDownloadFileIn can not be nil!");
        return false;
    }
    auto user = NDUtils::getConfigInfo()->strUserID;
    request->appName = std::string();
    request->entryShareCatalogID = std::string();
    request->msisdn = user;
    // The signed-in user is entered both as the one who asks and as the owner of the file. The
    // path for a shared file is not set here but by the caller, after this function.
    request->ownerMsisdn = user;
    request->contentID = contentID;
    request->operation = 0;
    request->fileVersion = 0;
    download->localFilePath = localPath;
    download->localFileOffset = -1;
    return true;
}

std::uint32_t NDManager::innerGetFileError(const std::shared_ptr<GetFileInput>& input, platform::Error* error) {
    if (!prepareLocalFolder(input && input->isInputValid(), input ? input->localPath : std::nullopt, error)) return 0;
    // An information request has to leave here: it writes no file, so an existing local file is no
    // obstacle, and getDownLoadInfoError resolves the content ID itself.
    if (input->operType == 3) return getDownLoadInfoError(input, error);
    auto content = downloadContentID(*this, input, error);
    if (content.empty()) return 0;
    if (refuseExistingFile(input->operType, input->localPath, error)) return 0;
    auto request = std::make_shared<DownloadRequestInput>();
    auto download = std::make_shared<PcDownloadFileInput>();
    bool made = createDownLoadWithLocalPathDownloadRequestDataDownloadFileData(content, input->localPath, request, download);
    if (!isEmpty(input->sharePath)) request->path = input->sharePath;
    request->requestHeader = input->requestHeader;
    if (!made) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "createFirstAndSecondDownLoadRequestData failed!");
        return refuse(error, "", 6);
    }
    auto built = makeSession<DownloadRequestAction, HttpDownloadFileAction>(*this, fxSelector<&NDManager::innerGetFileError>(), input);
    auto session = built.session;
    if (!session) return 0;
    // The request input and the download input are stored in the same session before it runs. The
    // download input still has no URL at this point, since only the local path is known to the
    // caller.
    session->setRecord(ndkey::downLoadRequestInput, request);
    session->setRecord(ndkey::pcDownloadFileInput, download);
    session->addCallbackAdapterForAction(
        [input, content](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
            auto operation = operationOf(callback);
            // The request step stays silent when it succeeds, as the download step reports next.
            // After a failure the caller gets a normal download report built from its own input,
            // with the sizes left at their defaults and the reason in the result code.
            if (isZero(operation)) return FXNoCallbackThisTime::marker();
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "DownloadRequestAction failed! resultCode:%@, resultDesc:%@",
                    operation ? operation->resultCode : std::nullopt, operation ? operation->resultDesc : std::nullopt);
            auto output = std::make_shared<GetFileOutput>();
            output->transNode = std::make_shared<TransNode>();
            output->transNode->type = 1;
            output->transNode->localPath = input->localPath;
            output->transNode->file = downloadFileNode(input, content);
            return reshaped(callback, 116, FXWrap(input), FXWrap(output));
        },
        built.actions[0]);
    session->addCallbackAdapterForAction(
        [input, content](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
            auto operation = operationOf(callback);
            auto response = responseOf<PcDownloadFileOutput>(callback);
            auto dict = FXDictionaryOf(callback);
            // The URL is not part of the caller's input, so it is read from the input the download
            // step itself worked with, found under the request key of the callback. It must be
            // taken before reshaped builds the new dictionary, in which that key holds the
            // caller's input.
            auto step = dict ? dict->objectForKeyAs<PcDownloadFileInput>(ND_COMPONET_KEY_REQUEST_INFO) : nullptr;
            auto output = std::make_shared<GetFileOutput>();
            output->transNode = std::make_shared<TransNode>();
            output->transNode->type = 1;
            output->transNode->url = step ? step->url : std::nullopt;
            output->transNode->localPath = step ? step->localFilePath : std::nullopt;
            output->transNode->file = downloadFileNode(input, content);
            // Progress reports pass through here too and carry false. Success needs all three: the
            // code "0", a response, and its finished flag.
            output->transNode->isSuccess = isZero(operation) && response && response->bIsFinish;
            output->llCurrentSize = response ? response->llCurrentSize : 0;
            output->llTotalSize = response ? response->llTotalSize : 0;
            return reshaped(callback, 116, FXWrap(input), FXWrap(output));
        },
        built.actions[1]);
    return runActionsWithSession(session);
}

// Obtains the download URL without downloading: the session has only the request step, and the
// adapter puts the URL into the node of an ordinary download report. The input must have been
// checked by the caller.
std::uint32_t NDManager::getDownLoadInfoError(const std::shared_ptr<GetFileInput>& input, platform::Error* error) {
    auto content = downloadContentID(*this, input, error);
    if (content.empty()) return 0;
    auto request = std::make_shared<DownloadRequestInput>();
    auto user = NDUtils::getConfigInfo()->strUserID;
    request->msisdn = user;
    request->appName = std::string();
    request->contentID = content;
    request->ownerMsisdn = user;
    request->callbackTarget = input->callbackTarget;
    request->callbackSelector = input->callbackSelector;
    auto built = makeSession<DownloadRequestAction>(*this, fxSelector<&NDManager::getDownLoadInfoError>(), input);
    if (!built.session) return 0;
    built.session->setRecord(ndkey::downLoadRequestInput, request);
    built.session->addCallbackAdapterForAction(
        [input](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
            auto response = responseOf<DownloadRequestOutput>(callback);
            auto output = std::make_shared<GetFileOutput>();
            output->transNode = std::make_shared<TransNode>();
            output->transNode->type = 1;
            // The URL is empty when the request failed without a response. isSuccess is not set in
            // this report, so the result code of the operation is what tells success from failure.
            output->transNode->url = response ? response->downloadURL : std::nullopt;
            output->transNode->localPath = input->localPath;
            output->transNode->file = NDUtils::convertPathToID(input->remotePathOrID);
            return reshaped(callback, 116, FXWrap(input), FXWrap(output));
        },
        built.actions[0]);
    return runActionsWithSession(built.session);
}

bool NDManager::createSecondStageWithLocalPathWithOperTypeDownloadDataError(const Text& url, const Text& localPath,
                                                                           std::int32_t operType,
                                                                           const std::shared_ptr<PcDownloadFileInput>& download,
                                                                           platform::Error* error) {
    if (isEmpty(url) || isEmpty(localPath) || !download) {
        refuse(error, "invalid input!");
        return false;
    }
    // Both fields are filled in before the type is examined, so a refused call leaves them set.
    // Callers drop the object in that case.
    download->url = url;
    download->localFilePath = localPath;
    // Type 2 sets the offset to -1, type 1 keeps the offset the object was made with, and type 0
    // is allowed only while no file exists at the local path. The helper returns true for a
    // refusal, hence the negation. Others, including the information type 3, are refused with code
    // 6.
    switch (operType) {
        case 2: download->localFileOffset = -1; return true;
        case 1: return true;
        case 0: return !refuseExistingFile(0, localPath, error);
        default:
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "invalid opertype! opertype:%d", operType);
            refuse(error, "", 6);
            return false;
    }
}

std::uint32_t NDManager::getThumbError(const std::shared_ptr<GetThumbInput>& input, platform::Error* error) {
    if (!prepareLocalFolder(input && input->isInputValid(), input ? input->localPath : std::nullopt, error)) return 0;
    std::string url;
    ConvertGetThumbInfoToThumbUrl(input, &url);
    // The URL comes from node data already at hand; nothing is requested from the server for it.
    // An unresolved file, an unsupported thumbnail type and a node without a URL all lead to this
    // one refusal with code 5.
    if (!ndtransfer::isHttpUrl(url)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "thumbUrl:%@ is invalid, get from remotePath:%@ and thumbType:%d", url,
                input->remotePathOrID, input->thumbType);
        return refuse(error, "", 5);
    }
    auto download = std::make_shared<PcDownloadFileInput>();
    if (!createSecondStageWithLocalPathWithOperTypeDownloadDataError(url, input->localPath, input->operType, download, error)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "createSecondStage downloadData failed!");
        return 0;
    }
    // With the URL known, the download step alone is enough, so there is no first step to silence
    // and the single adapter sees every report.
    auto built = makeSession<HttpDownloadFileAction>(*this, fxSelector<&NDManager::getThumbError>(), input);
    if (!built.session) return 0;
    built.session->setRecord(ndkey::pcDownloadFileInput, download);
    built.session->addCallbackAdapterForAction(
        [input](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
            auto operation = operationOf(callback);
            auto response = responseOf<PcDownloadFileOutput>(callback);
            auto dict = FXDictionaryOf(callback);
            // URL and local path are read from the step's own input, because the caller gave only
            // a remote path and a thumbnail type. Without that input both stay unset.
            auto step = dict ? dict->objectForKeyAs<PcDownloadFileInput>(ND_COMPONET_KEY_REQUEST_INFO) : nullptr;
            auto output = std::make_shared<GetThumbOutput>();
            output->transNode = std::make_shared<TransNode>();
            output->transNode->type = 2;
            output->transNode->url = step ? step->url : std::nullopt;
            output->transNode->localPath = step ? step->localFilePath : std::nullopt;
            output->transNode->file = NDUtils::convertPathToID(input->remotePathOrID);
            // A finished report of a failed download is no success.
            output->transNode->isSuccess = response && response->bIsFinish && isZero(operation);
            output->llCurrentSize = response ? response->llCurrentSize : 0;
            output->llTotalSize = response ? response->llTotalSize : 0;
            return reshaped(callback, 117, FXWrap(input), FXWrap(output));
        },
        built.actions[0]);
    return runActionsWithSession(built.session);
}

std::uint32_t NDManager::getFileFromURLError(const std::shared_ptr<GetFileFromURLInput>& input, platform::Error* error) {
    if (!prepareLocalFolder(input && input->isInputValid(), input ? input->localPath : std::nullopt, error)) return 0;
    // There is no content ID to resolve for a plain URL, so after the folder check only the local
    // file is tested. The input is known to be set from the line before.
    if (refuseExistingFile(input->operType, input->localPath, error)) return 0;
    auto made = makeSession<GetFileFromURLAction>(*this, fxSelector<&NDManager::getFileFromURLError>(), input);
    return made.session ? runActionsWithSession(made.session) : 0;
}

std::uint32_t NDManager::innerGetFileFromURLError(const std::shared_ptr<GetFileFromURLInput>& input, platform::Error* error) {
    if (!prepareLocalFolder(input && input->isInputValid(), input ? input->localPath : std::nullopt, error)) return 0;
    auto download = std::make_shared<PcDownloadFileInput>();
    // The test for an existing local file is done inside this call for operType 0, with code 9, so
    // it is not repeated here as in getFileFromURLError.
    if (!createSecondStageWithLocalPathWithOperTypeDownloadDataError(input->url, input->localPath, input->operType, download, error)) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "createSecondStage downloadData failed!");
        return 0;
    }
    auto built = makeSession<HttpDownloadFileAction>(*this, fxSelector<&NDManager::innerGetFileFromURLError>(), input);
    if (!built.session) return 0;
    built.session->setRecord(ndkey::pcDownloadFileInput, download);
    built.session->addCallbackAdapterForAction(
        [input](const FXId& callback, const std::shared_ptr<FXSessionBase>&) -> FXId {
            auto operation = operationOf(callback);
            auto response = responseOf<PcDownloadFileOutput>(callback);
            auto output = std::make_shared<GetFileFromURLOutput>();
            output->transNode = std::make_shared<TransNode>();
            output->transNode->type = 3;
            // URL and local path can be taken from the caller's input, since exactly these were
            // put into the download above. The node gets no file, because a bare URL has no
            // counterpart on the cloud disk.
            output->transNode->url = input->url;
            output->transNode->localPath = input->localPath;
            output->transNode->isSuccess = isZero(operation) && response && response->bIsFinish;
            output->llCurrentSize = response ? response->llCurrentSize : 0;
            output->llTotalSize = response ? response->llTotalSize : 0;
            return reshaped(callback, 119, FXWrap(input), FXWrap(output));
        },
        built.actions[0]);
    return runActionsWithSession(built.session);
}

// ============================================================ single steps

namespace {

// The common body of the public single steps: check, session of one action, record, callbacks,
// run. The key is typed by the input, so an input stored under the key of another type does not
// compile. No adapter is attached, so the callback is not reshaped into a file or upload report.
template <class Action, class Input>
std::uint32_t singleStep(NDManager& manager, const std::shared_ptr<Input>& input, NDSessionKey<Input> property,
                         const FXSelector& source, platform::Error* error, bool finalLogic = false) {
    if (!input || !input->isInputValid()) return NDManager::refuse(error, "IllegalInputParam!");
    auto built = makeSession<Action>(manager, source, nullptr);
    if (!built.session) return 0;
    built.session->setRecord(property, input);
    // makeSession was given no caller, so it has not set the callbacks; they are taken from the
    // step's input here, before the run. Without these two lines the caller would not hear of the
    // result.
    built.session->setCallbackTarget(input->callbackTarget.lock());
    built.session->setCallbackSelector(input->callbackSelector);
    // Off by default; pcUploadFileError is the one step here that asks for it. The manager is
    // passed as a shared pointer, so it has to be owned by one when this runs.
    if (finalLogic) built.session->addFinalLogicWithTarget(fxSelector<&NDManager::finalLogic>(), manager.shared_from_this());
    return manager.runActionsWithSession(built.session);
}

}  // namespace

std::uint32_t NDManager::addOffLineTaskError(const std::shared_ptr<AddOffLineTaskInput>& input, platform::Error* error) {
    return singleStep<AddOffLineTaskAction>(*this, input, ndkey::addOffLineTaskInput, fxSelector<&NDManager::addOffLineTaskError>(), error);
}

// Also used inside the manager, by the history clean-up and by the cancel hook. Both treat a
// return of 0 as "not started" and only log it.
std::uint32_t NDManager::delUpLoadTaskError(const std::shared_ptr<DelUploadtaskInput>& input, platform::Error* error) {
    return singleStep<DelUploadTaskAction>(*this, input, ndkey::delUploadtaskInput, fxSelector<&NDManager::delUpLoadTaskError>(), error);
}

// Runs the same action as the first step of innerGetFileError, but on its own: the caller gets the
// answer of the request itself, also on success, where the combined download keeps silent.
std::uint32_t NDManager::downloadRequestError(const std::shared_ptr<DownloadRequestInput>& input, platform::Error* error) {
    return singleStep<DownloadRequestAction>(*this, input, ndkey::downLoadRequestInput, fxSelector<&NDManager::downloadRequestError>(), error);
}

std::uint32_t NDManager::getOfflineError(const std::shared_ptr<GetOffLineTaskInput>& input, platform::Error* error) {
    return singleStep<GetOffLineAction>(*this, input, ndkey::getOffLineTaskInput, fxSelector<&NDManager::getOfflineError>(), error);
}

std::uint32_t NDManager::pcDownloadFileError(const std::shared_ptr<PcDownloadFileInput>& input, platform::Error* error) {
    return singleStep<HttpDownloadFileAction>(*this, input, ndkey::pcDownloadFileInput, fxSelector<&NDManager::pcDownloadFileError>(), error);
}

std::uint32_t NDManager::pcUploadFileRequestError(const std::shared_ptr<PcUploadFileRequestInput>& input, platform::Error* error) {
    return singleStep<PcUploadFileRequestAction>(*this, input, ndkey::pcUploadFileRequestInput, fxSelector<&NDManager::pcUploadFileRequestError>(), error);
}

// Passes true for the final logic, so a transfer started alone ends with the same finalLogic as
// the two-step uploads, new or resumed, that contain this action.
std::uint32_t NDManager::pcUploadFileError(const std::shared_ptr<PcUploadFileInput>& input, platform::Error* error) {
    return singleStep<HttpUploadFileAction>(*this, input, ndkey::pcUploadFileInput, fxSelector<&NDManager::pcUploadFileError>(), error, true);
}

std::uint32_t NDManager::syncUploadTaskInfoError(const std::shared_ptr<SyncUploadTaskInfoInput>& input, platform::Error* error) {
    return singleStep<SyncUploadTaskInfoAction>(*this, input, ndkey::syncUploadTaskInfoInput, fxSelector<&NDManager::syncUploadTaskInfoError>(), error);
}

std::uint32_t NDManager::upDateOffLineError(const std::shared_ptr<UpdateOffLineTaskInput>& input, platform::Error* error) {
    return singleStep<UpdateOffLineTaskAction>(*this, input, ndkey::updateOffLineTaskInput, fxSelector<&NDManager::upDateOffLineError>(), error);
}
