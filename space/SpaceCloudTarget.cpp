#include "space/SpaceCloudTarget.h"

#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"

namespace {
// The client hands every report of a step the same operation record and goes
// on changing it on its worker; an answer handled later on the main thread
// must read the record as it stood when the report was made (a progress report
// read after the step had failed would count as another failure).
std::shared_ptr<FXDictionary> asReported(const std::shared_ptr<FXDictionary>& answer) {
    auto op = answer ? answer->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
    if (!op) return answer;
    auto copy = answer->mutableCopy();
    copy->setObjectForKey(FXWrap(op->copy()), ND_COMPONET_KEY_OPERATION_INFO);
    return copy;
}
}  // namespace

std::shared_ptr<FXBlockTarget> SpaceCloudTarget::make(std::vector<std::pair<std::string, Handler>> handlers) {
    std::vector<FXBlockTarget::Method> methods;
    for (auto& entry : handlers) {
        Handler handler = std::move(entry.second);
        methods.push_back({entry.first, 1, [handler](std::vector<FXId>& arguments) {
                               auto answer = arguments.empty() ? nullptr : FXDictionaryOf(arguments[0]);
                               if (platform::RunLoop::isMainThread()) return handler(answer);
                               platform::Dispatch::main().async(
                                   [handler, answer = asReported(answer)] { handler(answer); });
                           }});
    }
    return FXBlockTarget::targetWithMethods(std::move(methods));
}

std::shared_ptr<NDManagerOperation> SpaceCloudTarget::operationOf(const std::shared_ptr<FXDictionary>& answer) {
    return answer ? answer->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
}

bool SpaceCloudTarget::succeeded(const std::shared_ptr<NDManagerOperation>& op) {
    return op && op->isSuccess && (!op->resultCode || op->resultCode->empty() || *op->resultCode == "0");
}

bool SpaceCloudTarget::retrying(const std::shared_ptr<NDManagerOperation>& op) {
    return op && !succeeded(op) && (op->willRetry || op->isPending);
}
