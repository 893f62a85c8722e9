#pragma once
// The records of one cloud operation: GetPubAccModRecordReq, GetPubAccModRecordInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetPubAccModRecordReq : public FXObject {
public:
    GetPubAccModRecordReq() = default;

    std::optional<std::string> pubaccount;
    FXId pagetoken;
    std::int64_t fileNum = 4;
};

class GetPubAccModRecordInput : public NDRequestBase {
public:
    GetPubAccModRecordInput() = default;

    std::shared_ptr<GetPubAccModRecordReq> getPubAccModRecordReq;
};
