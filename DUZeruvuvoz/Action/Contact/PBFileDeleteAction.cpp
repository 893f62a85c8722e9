#include "DUZeruvuvoz/Action/Contact/PBFileDeleteAction.h"


#include "DUZeruvuvoz/Action/Contact/ContactSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Contact/NDContactSteps.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/DelCatalogContentParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"
#include <algorithm>
#include <filesystem>

namespace {
constexpr std::size_t kPBFileDeleteBatch = 200;

// The local index files asked for, their volumes and archives, then themselves.
void removeLocalCopies(const PBFileDeleteInput& input) {
    if (!input.localPath) return;
    std::vector<std::string> names;
    for (const auto& index : input.indexFileNameArr) {
        auto path = NDUtils::pathOfPlainName(*input.localPath, index);
        if (!path || !ndcontact::fileExists(*path)) continue;
        for (const auto& name : NDUtils::backupVolumesOfIndex(ndcontact::readIndex(*path), true, true))
            names.push_back(name);
        names.push_back(index);
    }
    for (const auto& name : names) {
        auto path = std::filesystem::path(*input.localPath) / name;
        std::error_code ec;
        if (!std::filesystem::remove(path, ec) && ec)
            FXTRACE(FXTraceLevelError, "Delete file", "delete local file:%@ fail,errCode:%d errDesc:%@", path.string(),
                    ec.value(), ec.message());
    }
}
}  // namespace

PBFileDeleteAction::PBFileDeleteAction() { expose<&PBFileDeleteAction::handlePBFileDeleteCallBack>(); }

void PBFileDeleteAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto operation = ndcontact::record(68, session);
    auto input = session->record(ndkey::pbFileDeleteInput);
    auto remove = std::make_shared<DelCatalogContentInput>();
    remove->ownerMSISDN = NDUtils::getConfigInfo()->strUserID;
    auto& ids = session->deleteFilesArr;
    remove->contentIDs.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(kPBFileDeleteBatch, ids.size())));
    remove->callbackTarget = shared_from_this();
    remove->callbackSelector = fxSelector<&PBFileDeleteAction::handlePBFileDeleteCallBack>();
    remove->callbackContext = FXCancellationProcessor::numberFromSequence(session->mainOpSequence());
    platform::Error error;
    if (NDManager::shareInstance()->delCatalogContentError(remove, &error) != 0) return;
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "调用删除接口失败,code:%d", static_cast<int>(error.code));
    operation->isSuccess = false;
    operation->resultCode = std::to_string(error.code);
    auto output = session->record(ndkey::pbFileDeleteOutput);
    if (output) output->resultCode = operation->resultCode;
    ndcontact::callBack(session, operation, FXWrap(input), FXWrap(output->copy()));
    ndcontact::fail(*this, session, "PBDelete", error.code);
}

void PBFileDeleteAction::handlePBFileDeleteCallBack(const FXId& callback) {
    std::shared_ptr<NDManagerOperation> inner;
    bool gone = false;
    auto session = ndcontact::sessionOfCallback(*this, callback, 29, &inner, &gone);
    if (!session) return;
    auto input = session->record(ndkey::pbFileDeleteInput);
    auto output = session->record(ndkey::pbFileDeleteOutput);
    if (!output) output = std::make_shared<PBFileDeleteOutput>();
    auto manager = hostManager();
    if (inner->resultCode == "0") {
        if (inner->isSuccess) {
            if (input) removeLocalCopies(*input);
            auto& ids = session->deleteFilesArr;
            auto done = std::min(kPBFileDeleteBatch, ids.size());
            session->finishFilesCount += static_cast<std::int64_t>(done);
            ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(done));
            output->finishFilesCount = session->finishFilesCount;
            output->totalFilesCount = session->totalFilesCount;
            ndcontact::callBack(session, ndcontact::record(68, session, true), FXWrap(input), FXWrap(output->copy()));
        }
        manager->actionExecuteSuccess(session);
    } else {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "删除服务器端备份文件失败,CallBack:%@", callback);
        auto operation = ndcontact::record(68, session);
        operation->resultCode = inner->resultCode;
        output->resultCode = inner->resultCode;
        ndcontact::callBack(session, operation, FXWrap(input), FXWrap(output->copy()));
        manager->actionExecuteFailWithError(
            session, platform::Error{"PBDelete",
                                     static_cast<long>(NDUtils::resultCodeValue(inner->resultCode.value_or(""))), ""});
    }
    manager->endUsingOperationSession(session);
}
