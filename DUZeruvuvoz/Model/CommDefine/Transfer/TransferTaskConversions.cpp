/*
 * Copies transfer data field by field from one record to the next. A file node first fills an
 * add-task input, the input becomes a TaskInfo, and the task is later turned into a TransNode that
 * carries a newly built FileNode. The two functions that return a record give a default-filled one
 * for a null source, while fillTransTaskFromFileNode then does nothing. A new field that must
 * survive the whole path has to be added to each of the three. The text form of TransferStatusInfo
 * is built here as well.
 */
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferTaskConversions.h"

#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddTaskInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferStatusInfo.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "FXCore/X/Foundation/FXFormat.h"

// Uploads come first, then downloads; the argument order must match the labels in the format text.
std::string TransferStatusInfo::description() const {
    return FXFormat(
        "TransferStatusInfo<%p>{iUploadingNum:%ld, iUploadFinishedNum:%ld,                      iTotalUploadNum:%ld, "
        "iUploadFailedNum:%ld, iDownloadingNum:%ld, iDownloadFinishedNum:%ld,                      "
        "iTotalDownloadNum:%ld, iDownloadFailedNum:%ld}",
        static_cast<const void*>(this), iUploadingNum, iUploadFinishedNum, iTotalUploadNum, iUploadFailedNum,
        iDownloadingNum, iDownloadFinishedNum, iTotalDownloadNum, iDownloadFailedNum);
}

std::shared_ptr<TaskInfo> taskInfoFromAddTaskInput(const std::shared_ptr<AddTaskInput>& input) {
    auto task = std::make_shared<TaskInfo>();
    // A null input still yields a task, with its defaults untouched, so the result is never null.
    if (!input) return task;
    task->parentCatalogID = input->parentID;
    task->contentID = input->contentID;
    task->fileLocalPath = input->localPath;
    task->transferType = input->transType;
    task->contentType = input->fileType;
    task->NewCatalogName = input->NewCatalogName;
    task->contentName = input->contentName;
    task->contentSize = input->contentSize;
    task->digest = input->digest;
    task->fileEtag = input->fileEtag;
    task->fileVersion = input->fileVersion;
    task->localThumbUrl = input->localThumbUrl;
    task->remoteThumbUrl = input->remoteThumbUrl;
    task->isSecondDownload = input->isSecondDownload;
    task->isOfflineTask = input->isOfflineTask;
    task->extInfo = input->extInfo;
    task->eventID = input->eventID;
    // Copied only when it has text, so an empty share path leaves the task's own default in place.
    if (!ndtransfer::isEmpty(input->sharePath)) task->sharePath = input->sharePath;
    task->fileUrl = input->fileUrl;
    task->exifCreateTime = input->exifCreateTime;
    task->safestate = input->safestate;
    return task;
}

std::shared_ptr<TransNode> transNodeFromTaskInfo(const std::shared_ptr<TaskInfo>& task) {
    auto node = std::make_shared<TransNode>();
    if (!task) return node;
    // -1 stands for a task without a state, which also avoids dereferencing a null pointer.
    auto code = task->state ? task->state->getState() : -1;
    node->completeSize = task->completeSize;
    node->url = task->fileUrl;
    node->localPath = task->fileLocalPath;
    node->type = task->transferType;
    node->taskID = task->taskID;
    // Means "not failed" rather than "finished": a task whose code is neither of these two, such
    // as one still running, gives true.
    node->isSuccess = code != KUploadFailed && code != KDownLoadFailed;
    node->transID = task->transID;
    node->batchID = task->batchID;
    // The content type is stored twice, here as the node's mode and below as the file's type.
    node->mode = task->contentType;
    node->order = task->queueOrder;
    node->size = task->contentSize;
    // Shares the task's state object, whereas numbers such as completeSize are a snapshot taken at
    // this call.
    node->state = task->state;
    node->transRate = task->transRate;
    node->contentID = task->contentID;
    // The map has to exist before the writes below. Both keys are then present even when the task
    // lacks the values, with an empty text in their place.
    if (!node->fields) node->fields.emplace();
    (*node->fields)["extInfo"] = task->extInfo.value_or("");
    (*node->fields)["eventID"] = task->eventID.value_or("");
    // The file is built anew from the task, so it holds only what the task knows; fields not set
    // below keep FileNode's defaults.
    auto file = std::make_shared<FileNode>();
    file->isFile = true;
    file->localThumbPath = task->localThumbUrl;
    file->thumbURL = task->remoteThumbUrl;
    file->type = task->contentType;
    // The task keeps the tag as text and the file node as a number. A missing or non-numeric tag
    // becomes 0, and "12" becomes 12.
    file->eTag = ndtransfer::longLongValue(task->fileEtag);
    file->name = task->contentName;
    file->createTime = task->createTime;
    file->updateTime = task->endTime;
    file->size = task->contentSize;
    file->digest = task->digest;
    file->localPath = task->fileLocalPath;
    file->version = ndtransfer::longLongValue(task->fileVersion);
    file->fileNodeID = task->contentID;
    file->parentID = task->parentCatalogID;
    file->isOfflineTask = task->isOfflineTask;
    file->isSecondDownload = task->isSecondDownload;
    file->isSecondUpload = task->isSecondUpload;
    file->safestate = task->safestate;
    file->extInfo = task->extInfo;
    file->eventID = task->eventID;
    if (!ndtransfer::isEmpty(task->sharePath)) file->remotePath = task->sharePath;
    node->file = file;
    node->transResultCode = task->transResultCode;
    node->transResultDesc = task->transResultDesc;
    node->digestCurrentSize = task->digestCurrentSize;
    return node;
}

// Leaves parentID, transType and fileUrl alone, though taskInfoFromAddTaskInput reads them, so the
// caller has to set those itself. Most other fields are overwritten even when the node holds only
// a default.
void fillTransTaskFromFileNode(const std::shared_ptr<AddTaskInput>& input, const std::shared_ptr<FileNode>& node) {
    if (!input || !node) return;
    input->contentID = node->fileNodeID;
    input->localPath = node->localPath;
    input->fileType = node->type;
    input->NewCatalogName = node->updatedName;
    input->contentName = node->name;
    input->contentSize = node->size;
    input->digest = node->digest;
    input->localThumbUrl = node->localThumbPath;
    input->remoteThumbUrl = node->thumbURL;
    // The reverse of longLongValue: 12 becomes "12", and a tag that was missing and had turned
    // into 0 comes back as "0", not as a missing text.
    input->fileEtag = std::to_string(static_cast<long long>(node->eTag));
    input->fileVersion = std::to_string(static_cast<long long>(node->version));
    input->isSecondDownload = node->isSecondDownload;
    input->isOfflineTask = node->isOfflineTask;
    input->safestate = node->safestate;
    input->extInfo = node->extInfo;
    input->eventID = node->eventID;
    // An input that already has a share path keeps it when the node has no remote path.
    if (!ndtransfer::isEmpty(node->remotePath)) input->sharePath = node->remotePath;
    if (node->fields) {
        auto exif = node->fields->find("ExifCreateTime");
        // find is used so that a lookup does not add the key to the node's map. A missing or empty
        // entry leaves the input's own time unchanged.
        if (exif != node->fields->end() && !exif->second.empty()) input->exifCreateTime = exif->second;
    }
}
