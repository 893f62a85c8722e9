/*
 * Carries the question for the counts below one folder and the counts that come back.
 */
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

class UserCtnCtlg : public FXObject {
public:
    UserCtnCtlg() = default;
    std::int64_t ctnCount = 0;
    std::int64_t ctlgCount = 0;
    std::int64_t ctlgSpcCnt = 0;
};

class QryCtnCtlgCountOutput : public FXObject {
public:
    QryCtnCtlgCountOutput() = default;
    // Null until a result is attached, which tells a missing result from a folder whose three
    // counts are all 0.
    std::shared_ptr<UserCtnCtlg> ctnCltgCount;
};
