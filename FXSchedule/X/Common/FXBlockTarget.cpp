#include "FXSchedule/X/Common/FXBlockTarget.h"

FXBlockTarget::FXBlockTarget(std::vector<Method> methods) {
    for (auto& method : methods) {
        auto handler = std::move(method.handler);
        exposeSelector(method.selector, method.argumentCount, [handler](FXObject&, std::vector<FXId>& args) {
            if (handler) handler(args);
            return FXId{};
        });
    }
}

std::shared_ptr<FXBlockTarget> FXBlockTarget::targetWithMethods(std::vector<Method> methods) {
    return std::shared_ptr<FXBlockTarget>(new FXBlockTarget(std::move(methods)));
}

std::shared_ptr<FXBlockTarget> FXBlockTarget::targetWithSelector(const FXSelector& selector,
                                                                 std::function<void(const FXId&)> handler) {
    return targetWithMethods({Method{selector, 1, [handler = std::move(handler)](std::vector<FXId>& args) {
                                         if (handler) handler(args[0]);
                                     }}});
}
