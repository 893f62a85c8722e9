#include "DUZeruvuvoz/Model/CommDefine/Transfer/TaskInfo.h"

#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::shared_ptr<TaskInfo> TaskInfo::copy() const {
    auto other = std::make_shared<TaskInfo>();
    other->dataManager = dataManager;
    other->transferType = transferType;
    other->contentID = contentID;
    other->contentName = contentName;
    other->contentSize = contentSize;
    other->contentDesc = contentDesc;
    other->contentType = contentType;
    other->fileEtag = fileEtag;
    other->fileVersion = fileVersion;
    other->digest = digest;
    other->taskID = taskID;
    other->fileLocalPath = fileLocalPath;
    other->fileUrl = fileUrl;
    other->createTime = createTime;
    other->pauseTime = pauseTime;
    other->resumeTime = resumeTime;
    other->endTime = endTime;
    other->state = state;
    other->sequenceID = sequenceID;
    other->currentSize = currentSize;
    other->completeSize = completeSize;
    other->lastProgressDate = lastProgressDate;
    other->transRate = transRate;
    other->digestCurrentSize = digestCurrentSize;
    other->NewCatalogName = NewCatalogName;
    other->parentCatalogID = parentCatalogID;
    other->urlExpireTime = urlExpireTime;
    other->transID = transID;
    other->batchID = batchID;
    other->queueOrder = queueOrder;
    other->localThumbUrl = localThumbUrl;
    other->remoteThumbUrl = remoteThumbUrl;
    other->isOfflineTask = isOfflineTask;
    other->isSecondDownload = isSecondDownload;
    other->isSecondUpload = isSecondUpload;
    other->sharePath = sharePath;
    other->extInfo = extInfo;
    other->eventID = eventID;
    other->retryTimes = retryTimes;
    other->hangUpReportFlag = hangUpReportFlag;
    other->transResultCode = transResultCode;
    other->transResultDesc = transResultDesc;
    other->exifCreateTime = exifCreateTime;
    other->safestate = safestate;
    return other;
}

std::string TaskInfo::description() const {
    std::string progressDate = lastProgressDate ? std::to_string(lastProgressDate->timeIntervalSince1970()) : "(null)";
    return FXFormat(
        "TaskInfo<%p>{transferType:%d, contentID:%@, contentName:%@, contentSize:%lld, contentDesc:%@, "
        "contentType:%d, fileEtag:%@, fileVersion:%@, digest:%@, taskID:%@, fileLocalPath:%@, fileUrl:%@,    "
        "createTime:%@, pauseTime:%@, resumeTime:%@, endTime:%@, state:%@, sequenceID:%u, currentSize:%lld, "
        "completeSize:%lld, lastProgressDate:%@, transRate:%f, NewCatalogName:%@,    parentCatalogID:%@, "
        "urlExpireTime:%@, transID:%@, batchID:%@, queueOrder:%lld, localThumbUrl:%@, remoteThumbUrl:%@, "
        "isSecondDownload:%d, isSecondUpload:%d, sharePath:%@, retryTimes:%lld, exifCreateTime:%@, safestate:%lld, "
        "extInfo:%@, eventID:%@}",
        static_cast<const void*>(this), transferType, contentID, contentName, contentSize, contentDesc, contentType,
        fileEtag, fileVersion, digest, taskID, fileLocalPath, fileUrl, createTime, pauseTime, resumeTime, endTime,
        state ? state->stateClassName() : std::string("(null)"), sequenceID, currentSize, completeSize, progressDate,
        transRate, NewCatalogName, parentCatalogID, urlExpireTime, transID, batchID, queueOrder, localThumbUrl,
        remoteThumbUrl, isSecondDownload ? 1 : 0, isSecondUpload ? 1 : 0, sharePath, retryTimes, exifCreateTime,
        safestate, extInfo, eventID);
}
