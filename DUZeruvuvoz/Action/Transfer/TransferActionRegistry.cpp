#include "DUZeruvuvoz/Action/Transfer/TransferActionRegistry.h"

#include "DUZeruvuvoz/Action/Transfer/DelUploadTaskAction.h"
#include "DUZeruvuvoz/Action/Transfer/DownloadActions.h"
#include "DUZeruvuvoz/Action/Transfer/HttpUploadFileAction.h"
#include "DUZeruvuvoz/Action/Transfer/OfflineTaskActions.h"
#include "DUZeruvuvoz/Action/Transfer/PcUploadFileRequestAction.h"
#include "DUZeruvuvoz/Action/Transfer/RetryingTransferActions.h"
#include "DUZeruvuvoz/Action/Transfer/SyncUploadTaskInfoAction.h"
#include "DUZeruvuvoz/Manager/NDManager.h"

namespace ndtransfer {

namespace {

using TransferActions =
    FXActionList<PutFileAction, PcUploadFileRequestAction, HttpUploadFileAction, SyncUploadTaskInfoAction, DelUploadTaskAction,
               DownloadRequestAction, HttpDownloadFileAction, GetFileAction, GetFileFromURLAction, AddOffLineTaskAction,
               GetOffLineAction, UpdateOffLineTaskAction>;

}  // namespace

void registerTransferActionClasses() { TransferActions::each(&NDManager::registerActionClass); }

const std::vector<std::string>& transferActionNames() {
    static const auto names = TransferActions::names();
    return names;
}

}  // namespace ndtransfer
