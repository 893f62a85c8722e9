#pragma once
// The transfer actions by type. Each class has one entry with the name that
// sessions, traces and the manager's class registry know it by; code asks for
// an action by its class (actionOf<PutFileAction>()), so a misspelt class does
// not compile and a reader can follow the call.
#include <memory>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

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

namespace ndtransfer {

// Left undefined: a class without an entry below is refused by the compiler.
template <class Action>
struct ActionName;

#define ND_TRANSFER_ACTION_NAME(Class) \
    template <>                        \
    struct ActionName<Class> {         \
        static constexpr const char* value = #Class; \
    };
ND_TRANSFER_ACTION_NAME(AddOffLineTaskAction)
ND_TRANSFER_ACTION_NAME(DelUploadTaskAction)
ND_TRANSFER_ACTION_NAME(DownloadRequestAction)
ND_TRANSFER_ACTION_NAME(GetFileAction)
ND_TRANSFER_ACTION_NAME(GetFileFromURLAction)
ND_TRANSFER_ACTION_NAME(GetOffLineAction)
ND_TRANSFER_ACTION_NAME(HttpDownloadFileAction)
ND_TRANSFER_ACTION_NAME(HttpUploadFileAction)
ND_TRANSFER_ACTION_NAME(PcUploadFileRequestAction)
ND_TRANSFER_ACTION_NAME(PutFileAction)
ND_TRANSFER_ACTION_NAME(SyncUploadTaskInfoAction)
ND_TRANSFER_ACTION_NAME(UpdateOffLineTaskAction)
#undef ND_TRANSFER_ACTION_NAME

// The class's one instance, named for the session that runs it. The caller
// includes the action's own header.
template <class Action>
std::shared_ptr<FXGeneralActionBase> actionOf() {
    return std::static_pointer_cast<FXGeneralActionBase>(Action::defaultInstance())
        ->setNameAndReturn(ActionName<Action>::value);
}

// Every transfer action class, registered with the manager under its name.
void registerTransferActionClasses();

// The names registered above, in registration order.
const std::vector<std::string>& transferActionNames();

}  // namespace ndtransfer
