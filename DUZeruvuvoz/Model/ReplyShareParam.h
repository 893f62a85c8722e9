/*
 * Carries an account's answer to share invitations, with one status for all the catalogs and
 * contents it names. The input's pointer to the record starts null.
 */
#pragma once
// The records of answering invitations: ReplyShareReq, ReplyShareInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class ReplyShareReq : public FXObject {
public:
    ReplyShareReq() = default;

    std::optional<std::string> account;
    // Sent whenever present, also when empty.
    std::optional<std::vector<std::string>> catalogIDList;
    // Absent and empty are different states here, as for the catalog list.
    std::optional<std::vector<std::string>> contentIDList;
    std::int64_t status = 0;
    std::int64_t readStatus = 0;
    std::int64_t replyAllFlag = 0;
};

class ReplyShareInput : public NDRequestBase {
public:
    ReplyShareInput() = default;

    std::shared_ptr<ReplyShareReq> replyShareReq;
};
