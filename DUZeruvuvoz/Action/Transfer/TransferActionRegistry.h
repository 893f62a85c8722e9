#pragma once
// The transfer actions by type: each class's name entry, and the family's
// registration with the manager.
#include <memory>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXActionRegistry.h"

class AddOffLineTaskAction;
class DelUploadTaskAction;
class DownloadRequestAction;
class GetFileAction;
class GetFileFromURLAction;
class GetOffLineAction;
class HttpDownloadFileAction;
class HttpUploadFileAction;
class PcUploadFileRequestAction;
class PutFileAction;
class SyncUploadTaskInfoAction;
class UpdateOffLineTaskAction;

FX_ACTION_NAME(AddOffLineTaskAction)
FX_ACTION_NAME(DelUploadTaskAction)
FX_ACTION_NAME(DownloadRequestAction)
FX_ACTION_NAME(GetFileAction)
FX_ACTION_NAME(GetFileFromURLAction)
FX_ACTION_NAME(GetOffLineAction)
FX_ACTION_NAME(HttpDownloadFileAction)
FX_ACTION_NAME(HttpUploadFileAction)
FX_ACTION_NAME(PcUploadFileRequestAction)
FX_ACTION_NAME(PutFileAction)
FX_ACTION_NAME(SyncUploadTaskInfoAction)
FX_ACTION_NAME(UpdateOffLineTaskAction)

namespace ndtransfer {

// Every transfer action class, registered with the manager under its name.
void registerTransferActionClasses();

// The names registered above, in registration order.
const std::vector<std::string>& transferActionNames();

}  // namespace ndtransfer
