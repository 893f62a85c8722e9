#pragma once
// The records of one cloud operation: CancelShareReq, CancelShareInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class CancelShareReq : public FXObject {
public:
    CancelShareReq() = default;

    std::optional<std::string> sharer;
};

class CancelShareInput : public NDRequestBase {
public:
    CancelShareInput() = default;

    std::shared_ptr<CancelShareReq> cancelShareReq;
};
