#pragma once
// The records of one cloud operation: CrtSubPubAccReq, CrtSubPubAccInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class CrtSubPubAccReq : public FXObject {
public:
    CrtSubPubAccReq() = default;

    std::optional<std::string> account;
    std::vector<std::string> pubaccount;
    std::int64_t subflag = 0;
};

class CrtSubPubAccInput : public NDRequestBase {
public:
    CrtSubPubAccInput() = default;

    std::shared_ptr<CrtSubPubAccReq> crtSubPubAccReq;
};
