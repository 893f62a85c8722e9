#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "FXCore/X/Foundation/FXFormat.h"

using nddescription::list;

std::string PBToFilesInput::description() const {
    return FXFormat("{localPath:%@, backupAvatar:%d}", localPath, backupAvatar ? 1 : 0);
}

std::string PBToFilesOutput::description() const {
    return FXFormat(
        "{resultCode:%@, finishCount:%lld, totalCount:%lld, curFileName:%@, zipFilesNameArr:%@, bakFilesNameArr:%@, "
        "indexFileName:%@}",
        resultCode, finishCount, totalCount, curFileName, list(zipFilesNameArr), list(bakFilesNameArr), indexFileName);
}

std::string PBFileRestoreInput::description() const {
    return FXFormat("{localPath:%@, indexFileName:%@, needAvatar:%d}", localPath, indexFileName, needAvatar ? 1 : 0);
}

std::string PBFileRestoreOutput::description() const {
    return FXFormat(
        "{resultCode:%@, finishCount:%lld, totalCount:%lld, finishDelCount:%lld, totalDelCount:%lld, "
        "curFileName:%@}",
        resultCode, finishCount, totalCount, finishDelCount, totalDelCount, curFileName);
}

std::string PBFileValidateInput::description() const {
    return FXFormat("{localPath:%@, indexFileName:%@, fullCheck:%d, avatarCheck:%d}", localPath, indexFileName,
                    fullCheck ? 1 : 0, avatarCheck ? 1 : 0);
}

std::string PBFileValidateOutput::description() const {
    return FXFormat("{resultCode:%@, endOperFilesNum:%lld, allFilesNum:%lld, noZipFilesNum:%lld, fileName:%@}",
                    resultCode, endOperFilesNum, allFilesNum, noZipFilesNum, fileName);
}

std::string PBFilesListInput::description() const {
    return FXFormat("{localPath:%@, startIndex:%lld, endIndex:%lld, order:%d}", localPath, startIndex, endIndex,
                    order);
}

std::string PBFilesListOutput::description() const {
    return FXFormat(
        "{resultCode:%@, curTaskInfo:%@, finishFileCount:%lld, totalFileCount:%lld, lastBackUpInfo:%@, "
        "indexFilesNameArr:%@}",
        resultCode, curTaskInfo, finishFileCount, totalFileCount, lastBackUpInfo, list(indexFilesNameArr));
}

std::string PBFileDeleteInput::description() const {
    return FXFormat("{localPath:%@, indexFileNameArr:%@, isDelBroken:%d}", localPath, list(indexFileNameArr),
                    isDelBroken ? 1 : 0);
}

std::string PBFileDeleteOutput::description() const {
    return FXFormat(
        "{resultCode:%@, existFilesArr:%@, notExistFilesArr:%@, totalDeleteFilesArr:%@, finishFilesCount:%lld, "
        "totalFilesCount:%lld, isLocalOutput:%d}",
        resultCode, list(existFilesArr), list(notExistFilesArr), list(totalDeleteFilesArr), finishFilesCount,
        totalFilesCount, isLocalOutput ? 1 : 0);
}

std::string PBFileUploadInput::description() const {
    return FXFormat("{localPath:%@, indexFileName:%@, oper:%d}", localPath, indexFileName, oper);
}

std::string PBFileUploadOutput::description() const {
    return FXFormat(
        "{resultCode:%@, curUploadFileName:%@, curFileFinishBytes:%lld, curFileTotalBytes:%lld, existFilesArr:%@, "
        "totalUploadFilesArr:%@, totalFinishBytes:%lld, totalBytes:%lld, finishFilesCount:%lld, "
        "totalFilesCount:%lld}",
        resultCode, curUploadFileName, curFileFinishBytes, curFileTotalBytes, list(existFilesArr),
        list(totalUploadFilesArr), totalFinishBytes, totalBytes, finishFilesCount, totalFilesCount);
}

std::string PBFileDownloadInput::description() const {
    return FXFormat("{localPath:%@, indexFileName:%@, needAvatar:%d, oper:%d}", localPath, indexFileName,
                    needAvatar ? 1 : 0, oper);
}

std::string PBFileDownloadOutput::description() const {
    return FXFormat(
        "{resultCode:%@, curTaskInfo:%@, curFileFinishBytes:%lld, curFileTotalBytes:%lld, totalDownloadFilesArr:%@, "
        "totalFinishBytes:%lld, totalBytes:%lld, finishFilesCount:%lld, totalFilesCount:%lld}",
        resultCode, curTaskInfo, curFileFinishBytes, curFileTotalBytes, list(totalDownloadFilesArr), totalFinishBytes,
        totalBytes, finishFilesCount, totalFilesCount);
}

std::shared_ptr<PBFilesListOutput> PBFilesListOutput::copy() const {
    auto c = std::make_shared<PBFilesListOutput>();
    c->resultCode = resultCode;
    c->curTaskInfo = curTaskInfo;
    c->finishFileCount = finishFileCount;
    c->totalFileCount = totalFileCount;
    c->lastBackUpInfo = lastBackUpInfo;
    c->indexFilesNameArr = indexFilesNameArr;
    return c;
}

std::shared_ptr<PBFileDeleteOutput> PBFileDeleteOutput::copy() const {
    auto c = std::make_shared<PBFileDeleteOutput>();
    c->resultCode = resultCode;
    c->existFilesArr = existFilesArr;
    c->notExistFilesArr = notExistFilesArr;
    c->totalDeleteFilesArr = totalDeleteFilesArr;
    c->finishFilesCount = finishFilesCount;
    c->totalFilesCount = totalFilesCount;
    c->isLocalOutput = isLocalOutput;
    return c;
}

std::shared_ptr<PBFileUploadOutput> PBFileUploadOutput::copy() const {
    auto c = std::make_shared<PBFileUploadOutput>();
    c->resultCode = resultCode;
    c->curUploadFileName = curUploadFileName;
    c->curFileFinishBytes = curFileFinishBytes;
    c->curFileTotalBytes = curFileTotalBytes;
    c->existFilesArr = existFilesArr;
    c->totalUploadFilesArr = totalUploadFilesArr;
    c->totalFinishBytes = totalFinishBytes;
    c->totalBytes = totalBytes;
    c->finishFilesCount = finishFilesCount;
    c->totalFilesCount = totalFilesCount;
    return c;
}

std::shared_ptr<PBFileDownloadOutput> PBFileDownloadOutput::copy() const {
    auto c = std::make_shared<PBFileDownloadOutput>();
    c->resultCode = resultCode;
    c->curTaskInfo = curTaskInfo;
    c->curFileFinishBytes = curFileFinishBytes;
    c->curFileTotalBytes = curFileTotalBytes;
    c->totalDownloadFilesArr = totalDownloadFilesArr;
    c->totalFinishBytes = totalFinishBytes;
    c->totalBytes = totalBytes;
    c->finishFilesCount = finishFilesCount;
    c->totalFilesCount = totalFilesCount;
    return c;
}
