/*
 * Carries a request that names an account, several public accounts and a flag, together with the
 * answer to it. The input and output are wrappers around the request and response objects. The
 * response lists one PubAccResult for each outcome it reports, so results are kept by public
 * account instead of as a single code.
 */
#pragma once
// The records of one cloud operation: CrtSubPubAccReq, CrtSubPubAccInput,
// PubAccResult, CrtSubPubAccRsp, CrtSubPubAccOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/PageToken.h"

class CrtSubPubAccReq : public FXObject {
public:
    CrtSubPubAccReq() = default;

    std::optional<std::string> account;
    std::vector<std::string> pubaccount;
    std::int64_t subflag = 0;

    std::string description() const override;
};

class CrtSubPubAccInput : public NDRequestBase {
public:
    CrtSubPubAccInput() = default;

    // Null in a new input; the request must be attached before use.
    std::shared_ptr<CrtSubPubAccReq> crtSubPubAccReq;

    std::string description() const override;
};

class PubAccResult : public FXObject {
public:
    PubAccResult() = default;

    std::optional<std::string> pubaccount;
    // The code is kept as text, so compare it as a string, not as a number.
    std::optional<std::string> retCode;

    std::string description() const override;
};

class CrtSubPubAccRsp : public FXObject {
public:
    CrtSubPubAccRsp() = default;

    std::vector<std::shared_ptr<PubAccResult>> retInfos;

    std::string description() const override;
};

class CrtSubPubAccOutput : public FXObject {
public:
    CrtSubPubAccOutput() = default;

    std::shared_ptr<CrtSubPubAccRsp> crtSubPubAccRsp;

    std::string description() const override;
};
