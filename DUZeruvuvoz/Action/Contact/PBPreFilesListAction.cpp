#include "DUZeruvuvoz/Action/Contact/PBPreFilesListAction.h"


#include "DUZeruvuvoz/Action/Contact/ContactSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Contact/NDContactSteps.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"
#include <algorithm>
#include <filesystem>
#include <set>

namespace {

std::string nameOf(const std::shared_ptr<NDContentInfo>& c) { return c && c->contentName ? *c->contentName : ""; }
using ndtext::endsWith;
}  // namespace

PBPreFilesListAction::PBPreFilesListAction() {
    expose<&PBPreFilesListAction::handlePBPreFilesListCallBack>();
}

bool PBPreFilesListAction::stop(const Session& session, const char* domain, long code) {
    ndcontact::fail(*this, session, domain, code);
    hostManager()->endUsingOperationSession(session);
    return false;
}

void PBPreFilesListAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    std::optional<std::string> folder;
    std::int64_t start = -1, end = 0;
    switch (session->upDownloadType) {
        case 1: folder = uploadStart(session); break;
        case 2: {
            auto download = session->record(ndkey::pbFileDownloadInput);
            folder = download ? download->localPath : std::nullopt;
            if (download && !ndcontact::fileExists(ndcontact::joined(download->localPath, download->indexFileName))) {
                session->downloadFileNames.push_back(download->indexFileName.value_or(""));
                session->upDownloadType = 3;
            }
            break;
        }
        case 4:
            folder = deleteStart(session);
            if (!folder) {
                FXTRACE(FXTraceLevelError, kNDTraceCategory, "删除文件本地处理失败");
                return;
            }
            break;
        case 5:
            if (auto query = session->record(ndkey::pbFilesListInput)) {
                folder = query->localPath;
                start = query->startIndex;
                end = query->endIndex;
            }
            break;
        default: break;
    }
    if (session->isCanceled()) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "查询服务器信息被取消,请求未发出");
        ndcontact::failQuietly(*this, session);
        return;
    }
    auto nested = std::make_shared<PBFilesListInput>();
    nested->startIndex = start;
    nested->endIndex = end;
    nested->localPath = folder;
    nested->order = 0;
    nested->callbackTarget = shared_from_this();
    nested->callbackSelector = fxSelector<&PBPreFilesListAction::handlePBPreFilesListCallBack>();
    nested->callbackContext = FXCancellationProcessor::numberFromSequence(session->mainOpSequence());
    platform::Error error;
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "Before [NDManager shareInstance] pbPreFilesList");
    auto sequence = NDManager::shareInstance()->pbPreFilesListAndError(nested, &error);
    FXTRACE(FXTraceLevelInfo, kNDTraceCategory, "After [NDManager shareInstance] pbPreFilesList");
    // Refused at once (its folder went away after the manager's own check): no
    // callback will come, so the step fails with the refusal.
    if (sequence == 0) hostManager()->actionExecuteFailWithError(session, error);
}

void PBPreFilesListAction::handlePBPreFilesListCallBack(const FXId& callback) {
    auto d = FXDictionaryOf(callback);
    auto op = d ? d->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
    if (!op || op->type != 67) return;
    bool gone = false;
    auto session = ndcontact::sessionOfCallback(*this, callback, 67, nullptr, &gone);
    if (!session) return;
    if (session->isCanceled()) {
        FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "查询服务器信息被取消,已收到回调");
        ndcontact::failQuietly(*this, session);
        hostManager()->endUsingOperationSession(session);
        return;
    }
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "获取备份文件列表信息，CallBack:%@", callback);
    if (op->resultCode != "0") {
        op->isSuccess = false;
        auto output = std::make_shared<PBFilesListOutput>();
        output->resultCode = op->resultCode;
        ndcontact::callBack(session, op, d->objectForKey(ND_COMPONET_KEY_REQUEST_INFO), FXWrap(output));
        stop(session, "PBList", static_cast<long>(NDUtils::resultCodeValue(op->resultCode.value_or(""))));
        return;
    }
    auto listed = d->objectForKeyAs<Contents>(ND_COMPONET_KEY_RESPONSE_INFO);
    Contents listing = listed ? *listed : Contents{};
    bool goOn = true;
    switch (session->upDownloadType) {
        case 1: goOn = uploadCallBackDownloadArrOperation(session, listing, op); break;
        case 2:
        case 3: goOn = downloadCallBackDownloadArrOperation(session, listing, op); break;
        case 4: goOn = deleteCallBackDownloadArrOperation(session, listing, op); break;
        case 5: goOn = queryCallBackDownloadArrOperation(session, listing, op); break;
        default: break;
    }
    if (!goOn) return;
    hostManager()->actionExecuteSuccess(session);
    hostManager()->endUsingOperationSession(session);
}

// ============================================================ upload

std::optional<std::string> PBPreFilesListAction::uploadStart(const Session& session) {
    auto input = session->record(ndkey::pbFileUploadInput);
    if (!input) return std::nullopt;
    auto indexPath = ndcontact::joined(input->localPath, input->indexFileName);
    auto index = ndcontact::readIndex(indexPath);
    session->finishByte = session->finishFilesCount = session->totalCount = session->totalFilesCount = 0;
    if (ndcontact::fileExists(indexPath)) {
        for (bool volumes : {true, false})
            for (const auto& name : NDUtils::backupVolumesOfIndex(index, volumes, !volumes)) {
                session->uploadFilesArr.push_back(ndcontact::joined(input->localPath, name));
                session->totalCount += ndcontact::sizeOfEntry(index, name);
                ++session->totalFilesCount;
            }
    }
    // The index goes last, after the files it describes.
    session->uploadFilesArr.push_back(indexPath);
    session->totalCount += ndcontact::fileSize(indexPath);
    ++session->totalFilesCount;
    return input->localPath;
}

bool PBPreFilesListAction::uploadCallBackDownloadArrOperation(const Session& session, const Contents& listing,
                                                             const Operation&) {
    auto input = session->record(ndkey::pbFileUploadInput);
    auto output = std::make_shared<PBFileUploadOutput>();
    output->resultCode = std::string("0");
    for (const auto& path : session->uploadFilesArr)
        output->totalUploadFilesArr.push_back(std::filesystem::path(path).filename().string());
    output->totalFilesCount = static_cast<std::int64_t>(output->totalUploadFilesArr.size());
    session->setRecord(ndkey::pbFileUploadOutput, output);
    if (!input || input->oper != 0) return true;
    std::set<std::string> inCloud;
    for (const auto& c : listing) inCloud.insert(nameOf(c));
    std::vector<std::string> rest;
    for (const auto& path : session->uploadFilesArr)
        (inCloud.count(std::filesystem::path(path).filename().string()) ? output->existFilesArr : rest).push_back(path);
    session->uploadFilesArr = rest;
    if (output->existFilesArr.empty()) return true;
    auto notice = ndcontact::record(69, session);
    if (!rest.empty()) {
        output->resultCode = std::string("-1");
        ndcontact::callBack(session, notice, FXWrap(input), FXWrap(output->copy()));
        return true;
    }
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "服务器端已经存在所有要上传的文件");
    output->resultCode = std::string(ndcontact::kNothingToDo);
    ndcontact::callBack(session, notice, FXWrap(input), FXWrap(output->copy()));
    return stop(session, "PBUpload", 400);
}

// ============================================================ delete

std::optional<std::string> PBPreFilesListAction::deleteStart(const Session& session) {
    auto input = session->record(ndkey::pbFileDeleteInput);
    if (!input) return std::nullopt;
    auto local = [&](const char* code, std::vector<std::string> missing) {
        auto output = std::make_shared<PBFileDeleteOutput>();
        output->isLocalOutput = true;
        output->totalDeleteFilesArr = input->indexFileNameArr;
        output->notExistFilesArr = std::move(missing);
        output->resultCode = std::string(code);
        ndcontact::callBack(session, ndcontact::record(68, session), FXWrap(input), FXWrap(output->copy()));
    };
    for (const auto& name : input->indexFileNameArr) {
        auto path = input->localPath ? NDUtils::pathOfPlainName(*input->localPath, name) : std::nullopt;
        if (path && ndcontact::fileExists(*path)) {
            for (const auto& volume : NDUtils::backupVolumesOfIndex(ndcontact::readIndex(*path), true, true))
                session->deleteFilesArr.push_back(volume);
            session->deleteFilesArr.push_back(name);
            continue;
        }
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "index file with name:%@ not exist,at localPath:%@", name,
                input->localPath);
        local("-1", {name});
    }
    if (!session->deleteFilesArr.empty()) return input->localPath;
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "本地不存在输入的索引文件");
    local(ndcontact::kNothingToDo, input->indexFileNameArr);
    ndcontact::fail(*this, session, "PBDelete", 404);
    return std::nullopt;
}

bool PBPreFilesListAction::deleteCallBackDownloadArrOperation(const Session& session, const Contents& listing,
                                                             const Operation&) {
    auto input = session->record(ndkey::pbFileDeleteInput);
    auto output = std::make_shared<PBFileDeleteOutput>();
    output->resultCode = std::string("0");
    if (input) output->totalDeleteFilesArr = input->indexFileNameArr;
    session->setRecord(ndkey::pbFileDeleteOutput, output);
    std::set<std::string> described(session->deleteFilesArr.begin(), session->deleteFilesArr.end());
    for (const auto& c : listing) {
        if (!c || !c->contentID) continue;
        (described.count(nameOf(c)) ? output->existFilesArr : output->notExistFilesArr).push_back(*c->contentID);
    }
    bool broken = input && input->isDelBroken;
    session->deleteFilesArr = broken ? output->notExistFilesArr : output->existFilesArr;
    session->totalFilesCount = static_cast<std::int64_t>(session->deleteFilesArr.size());
    if (!session->deleteFilesArr.empty()) {
        output->totalDeleteFilesArr = session->deleteFilesArr;
        return true;
    }
    FXTRACE(FXTraceLevelError, kNDTraceCategory,
            broken ? "all backUp files on the server is described in the xml files"
                   : "no backUp file on the server is described in the xml files");
    output->resultCode = std::string(ndcontact::kNothingToDo);
    ndcontact::callBack(session, ndcontact::record(68, session), FXWrap(input), FXWrap(output->copy()));
    return stop(session, "PBDelete", 404);
}

// ============================================================ download and query

bool PBPreFilesListAction::downloadCallBackDownloadArrOperation(const Session& session, const Contents& listing,
                                                               const Operation&) {
    auto input = session->record(ndkey::pbFileDownloadInput);
    std::map<std::string, std::string> index;
    if (input && session->upDownloadType == 2) {
        auto indexPath = ndcontact::joined(input->localPath, input->indexFileName);
        if (ndcontact::fileExists(indexPath)) {
            index = ndcontact::readIndex(indexPath);
            for (const auto& name : NDUtils::backupVolumesOfIndex(index, true, input->needAvatar))
                session->downloadFileNames.push_back(name);
        }
    }
    std::set<std::string> wanted(session->downloadFileNames.begin(), session->downloadFileNames.end());
    auto output = std::make_shared<PBFileDownloadOutput>();
    output->resultCode = std::string("0");
    Contents chosen;
    for (const auto& c : listing) {
        if (!wanted.count(nameOf(c))) continue;
        chosen.push_back(c);
        output->totalDownloadFilesArr.push_back(nameOf(c));
        session->totalCount += ndcontact::sizeOfEntry(index, nameOf(c));
    }
    output->totalFilesCount = static_cast<std::int64_t>(chosen.size());
    session->setRecord(ndkey::pbFileDownloadOutput, output);
    if (!chosen.empty()) {
        session->downloadFilesArr = chosen;
        session->totalFilesCount = static_cast<std::int64_t>(chosen.size());
        session->fileOnNetDiskArray = listing;
        return true;
    }
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "服务器端没有要下载的文件");
    output->resultCode = std::string(ndcontact::kNothingToDo);
    ndcontact::callBack(session, ndcontact::record(70, session), FXWrap(input), FXWrap(output->copy()));
    return stop(session, "PBDownload", 404);
}

bool PBPreFilesListAction::queryCallBackDownloadArrOperation(const Session& session, const Contents& listing,
                                                            const Operation& op) {
    auto input = session->record(ndkey::pbFilesListInput);
    Contents indexes;
    for (const auto& c : listing)
        if (endsWith(nameOf(c), ".xml")) indexes.push_back(c);
    auto output = std::make_shared<PBFilesListOutput>();
    output->resultCode = std::string("0");
    output->totalFileCount = static_cast<std::int64_t>(indexes.size());
    output->indexFilesNameArr = indexes;
    session->totalFilesCount = output->totalFileCount;
    session->setRecord(ndkey::pbFilesListOutput, output);
    session->downloadFilesArr = indexes;
    if (!indexes.empty()) {
        output->lastBackUpInfo = (input && (input->order & 1)) ? indexes.front() : indexes.back();
        return true;
    }
    op->isSuccess = false;
    op->resultCode = std::string("0");
    ndcontact::callBack(session, op, FXWrap(input), FXWrap(output->copy()));
    return stop(session, "PBList", 404);
}
