#include "DUZeruvuvoz/Action/Transfer/TransferActions.h"

#include "DUZeruvuvoz/Action/Transfer/DelUploadTaskAction.h"
#include "DUZeruvuvoz/Action/Transfer/DownloadActions.h"
#include "DUZeruvuvoz/Action/Transfer/HttpUploadFileAction.h"
#include "DUZeruvuvoz/Action/Transfer/OfflineTaskActions.h"
#include "DUZeruvuvoz/Action/Transfer/PcUploadFileRequestAction.h"
#include "DUZeruvuvoz/Action/Transfer/RetryingTransferActions.h"
#include "DUZeruvuvoz/Action/Transfer/SyncUploadTaskInfoAction.h"
#include "DUZeruvuvoz/Manager/NDManager.h"

namespace ndtransfer {

template <class Action>
void add(const char* name) {
    NDManager::registerActionClass(name, [] { return std::static_pointer_cast<FXGeneralActionBase>(Action::defaultInstance()); });
}

void registerTransferActionClasses() {
    add<PutFileAction>("PutFileAction");
    add<PcUploadFileRequestAction>("PcUploadFileRequestAction");
    add<HttpUploadFileAction>("HttpUploadFileAction");
    add<SyncUploadTaskInfoAction>("SyncUploadTaskInfoAction");
    add<DelUploadTaskAction>("DelUploadTaskAction");
    add<DownloadRequestAction>("DownloadRequestAction");
    add<HttpDownloadFileAction>("HttpDownloadFileAction");
    add<GetFileAction>("GetFileAction");
    add<GetFileFromURLAction>("GetFileFromURLAction");
    add<AddOffLineTaskAction>("AddOffLineTaskAction");
    add<GetOffLineAction>("GetOffLineAction");
    add<UpdateOffLineTaskAction>("UpdateOffLineTaskAction");
}

}  // namespace ndtransfer
