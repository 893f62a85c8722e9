#pragma once
// The result record of one provisioning operation.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class ProvisionSDKOperation : public FXObject {
public:
    ProvisionSDKOperation() = default;
    static std::shared_ptr<ProvisionSDKOperation> operationWithTypeAndSequence(std::int32_t type,
                                                                               std::uint32_t sequence);

    std::int32_t type = 0;
    std::uint32_t sequence = 0;
    // The exchange with the server completed; its verdict is resultCode.
    bool isSuccess = false;
    std::optional<std::string> resultCode;
    std::optional<std::string> resultDesc;

    // isSuccess and resultCode "0".
    bool succeeded() const { return isSuccess && resultCode == "0"; }
    std::shared_ptr<ProvisionSDKOperation> copy() const;
    std::shared_ptr<FXObject> copyObject() override { return copy(); }
    std::string description() const override;
};
