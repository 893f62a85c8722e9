#pragma once
// The result record of one step of a cloud operation.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class NDManagerOperation : public FXObject {
public:
    NDManagerOperation() = default;
    static std::shared_ptr<NDManagerOperation> operationWithTypeAndSequence(std::int32_t type, std::uint32_t sequence);

    std::int32_t type = 0;
    std::uint32_t sequence = 0;
    // The step got a usable reply; the service's verdict is resultCode.
    bool isSuccess = false;
    std::optional<std::string> resultCode;
    std::optional<std::string> resultDesc;
    bool willRetry = false;
    std::int64_t retryDelay = 0;
    bool isPending = false;
    // The result code of a step whose reply came but could not be kept on the
    // phone (a full or read-only disk): what it brought cannot be shown.
    static constexpr const char* kNotKept = "-2";

    std::shared_ptr<NDManagerOperation> copy() const;
    std::shared_ptr<FXObject> copyObject() override { return copy(); }
    std::string description() const override;
};
