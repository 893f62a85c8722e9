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

template <class... Actions>
struct ActionList {
    static std::vector<std::string> names() { return {ActionName<Actions>::value...}; }
    static void registerAll() {
        (NDManager::registerActionClass(ActionName<Actions>::value,
                                        [] { return std::static_pointer_cast<FXGeneralActionBase>(Actions::defaultInstance()); }),
         ...);
    }
};

using TransferActions =
    ActionList<PutFileAction, PcUploadFileRequestAction, HttpUploadFileAction, SyncUploadTaskInfoAction, DelUploadTaskAction,
               DownloadRequestAction, HttpDownloadFileAction, GetFileAction, GetFileFromURLAction, AddOffLineTaskAction,
               GetOffLineAction, UpdateOffLineTaskAction>;

}  // namespace

void registerTransferActionClasses() { TransferActions::registerAll(); }

const std::vector<std::string>& transferActionNames() {
    static const auto names = TransferActions::names();
    return names;
}

}  // namespace ndtransfer
