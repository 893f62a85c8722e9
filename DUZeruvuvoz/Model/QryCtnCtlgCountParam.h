#pragma once
// The input records of one cloud operation: QryCtnCtlgCountInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class QryCtnCtlgCountInput : public NDRequestBase {
public:
    QryCtnCtlgCountInput() = default;

    std::optional<std::string> MSISDN;
    std::optional<std::string> catalogID;
    std::int64_t contentType = 0;
};
