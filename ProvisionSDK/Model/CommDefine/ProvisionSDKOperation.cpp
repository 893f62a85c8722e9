#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::shared_ptr<ProvisionSDKOperation> ProvisionSDKOperation::operationWithTypeAndSequence(std::int32_t type,
                                                                                           std::uint32_t sequence) {
    auto operation = std::make_shared<ProvisionSDKOperation>();
    operation->type = type;
    operation->sequence = sequence;
    return operation;
}

std::shared_ptr<ProvisionSDKOperation> ProvisionSDKOperation::copy() const {
    auto other = operationWithTypeAndSequence(type, sequence);
    other->isSuccess = isSuccess;
    other->resultCode = resultCode;
    other->resultDesc = resultDesc;
    return other;
}

std::string ProvisionSDKOperation::description() const {
    return FXFormat("{type:%d sequence:%d resultCode:%@ resultDesc:%@ isSuccess:%@}", type, sequence, resultCode,
                    resultDesc, isSuccess ? "YES" : "NO");
}
