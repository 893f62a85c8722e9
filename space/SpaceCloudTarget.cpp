#include "space/SpaceCloudTarget.h"

#include <stdexcept>

#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "space/SpaceSelectorRegistry.h"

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

const char* SpaceCloudTarget::selectorOf(SpaceCloudAnswer answer) {
    for (const auto& [kind, selector] : kSpaceCloudAnswerSelectors)
        if (kind == answer) return selector;
    throw std::logic_error("no selector for cloud answer " + std::to_string(static_cast<int>(answer)));
}

std::shared_ptr<FXBlockTarget> SpaceCloudTarget::make(Handlers handlers) {
    std::vector<FXBlockTarget::Method> methods;
    for (auto& entry : handlers) {
        const char* selector = selectorOf(entry.first);
        for (const auto& method : methods)
            if (method.selector == selector)
                throw std::logic_error(std::string("two handlers for the cloud answer ") + selector);
        Handler handler = std::move(entry.second);
        methods.push_back({selector, 1, [handler](std::vector<FXId>& arguments) {
                               auto answer = arguments.empty() ? nullptr : FXDictionaryOf(arguments[0]);
                               if (platform::RunLoop::isMainThread()) return handler(answer);
                               platform::Dispatch::main().async(
                                   [handler, answer = asReported(answer)] { handler(answer); });
                           }});
    }
    return FXBlockTarget::targetWithMethods(std::move(methods));
}

void SpaceCloudTarget::direct(NDRequestBase& input, const std::shared_ptr<FXBlockTarget>& target,
                              SpaceCloudAnswer answer) {
    const char* selector = selectorOf(answer);
    if (!target || !target->respondsToSelector(selector))
        throw std::logic_error(std::string("the cloud answer ") + selector + " has no handler on its target");
    input.callbackTarget = target;
    input.callbackSelector = selector;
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
