/*
 * Checks and describes the records for syncing and deleting upload tasks. A request is tested with
 * isInputValid, which returns false at the first broken rule and leaves a trace. The sync check
 * also runs the check of each entry in its list, so one bad entry refuses the whole request. The
 * output records have only a text form here.
 */
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DelUploadTaskParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/SyncUploadTaskInfoParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransferRecordSupport.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"

bool LiteTaskInfo::isInputValid() const {
    using namespace ndtransfer;
    // Both IDs are required, since a minimum of 1 refuses a missing or empty text. The path is
    // optional and bounded only above: a missing one counts as 0, 1024 units pass and 1025 do not.
    if (!lengthIn(taskID, 1, 32) || !lengthIn(contentID, 1, 32) || length(path) > 1024) {
        traceIllegal(description());
        return false;
    }
    return true;
}

std::string LiteTaskInfo::description() const {
    return FXFormat("LiteTaskInfo<%p>{taskID:%@, contentID:%@, path:%@}", static_cast<const void*>(this), taskID,
                    contentID, path);
}

bool SyncUploadTaskInfoInput::isInputValid() const {
    // The account is tested before the list, so a request that breaks both rules is traced only
    // for its account.
    if (!ndtransfer::lengthIn(account, 1, 128)) {
        ndtransfer::traceIllegal(description());
        return false;
    }
    if (taskList.empty()) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "taskList nil!");
        return false;
    }
    for (const auto& task : taskList) {
        // The null test must come first, as the entry is dereferenced right after it. An invalid
        // entry leaves two traces, its own with the details and the general one below; a null
        // entry leaves only the general one.
        if (!task || !task->isInputValid()) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "taskInfo IllegalInputParam!");
            return false;
        }
    }
    return true;
}

std::string SyncUploadTaskInfoInput::description() const {
    return FXFormat("SyncUploadTaskInfoInput<%p>{account:%@, taskList:%@}", static_cast<const void*>(this), account,
                    ndtransfer::listDescription(taskList));
}

std::string FileUploadInfo::description() const {
    return FXFormat("FileUploadInfo<%p>{fName:%@, pgs:%@, contentID:%@}", static_cast<const void*>(this), fName, pgs,
                    contentID);
}

std::string UploadTaskInfo::description() const {
    return FXFormat("UploadTaskInfo<%p>{taskID:%@, uploadURL:%@, fileUploadInfos:%@}", static_cast<const void*>(this),
                    taskID, uploadURL, ndtransfer::listDescription(fileUploadInfos));
}

std::string SyncUploadTaskInfoOutput::description() const {
    return FXFormat("SyncUploadTaskInfoOutput<%p>{UploadInfos:%@}", static_cast<const void*>(this),
                    ndtransfer::listDescription(UploadInfos));
}

bool DelUploadtaskInput::isInputValid() const {
    using namespace ndtransfer;
    // fileName may be missing or empty, but an account and a task ID are needed. Lengths are in
    // UTF-16 units, so a character outside the basic plane uses two of the 255.
    if (!lengthIn(account, 1, 128) || !lengthIn(uploadTaskID, 1, 32) || length(fileName) > 255) {
        traceIllegal(description());
        return false;
    }
    return true;
}

std::string DelUploadtaskInput::description() const {
    return FXFormat("DelUploadtaskInput<%p>{account:%@, uploadTaskID:%@, fileName:%@}", static_cast<const void*>(this),
                    account, uploadTaskID, fileName);
}

std::string DelUploadtaskOutput::description() const {
    return FXFormat("DelUploadtaskOutput<%p>{}", static_cast<const void*>(this));
}
