/*
 * Carries a batch of operations reported for one account: the input points to the request, which
 * holds the list of operation records.
 */
#pragma once
// The records of one cloud operation: RankOpr, ReportRankOprReq, ReportRankOprInput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class RankOpr : public FXObject {
public:
    RankOpr() = default;

    std::optional<std::string> opr;

    std::string description() const override;
};

class ReportRankOprReq : public FXObject {
public:
    ReportRankOprReq() = default;

    std::optional<std::string> account;
    // Not optional, so it can be empty but not absent. The entries are shared pointers, so one can
    // be null.
    std::vector<std::shared_ptr<RankOpr>> rankOprs;

    std::string description() const override;
};

class ReportRankOprInput : public NDRequestBase {
public:
    ReportRankOprInput() = default;

    std::shared_ptr<ReportRankOprReq> reportRankOprReq;

    std::string description() const override;
};
