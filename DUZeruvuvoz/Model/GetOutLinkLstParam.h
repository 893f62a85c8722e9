#pragma once
// The records of one page of the user's outlinks: GetOutLinkLstReq,
// GetOutLinkLstInput, OutLink, GetOutLinkLstRes, GetOutLinkLstOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetOutLinkLstReq : public FXObject {
public:
    GetOutLinkLstReq() = default;

    // Not sent, like `linkType`.
    std::optional<std::string> account;
    std::int64_t linkType = 0;
    std::int64_t srt = 0;
    std::int64_t srtDr = 0;
    std::int64_t bNum = 0;
    std::int64_t eNum = 0;
    std::optional<std::string> bTime;
    std::optional<std::string> eTime;
};

class GetOutLinkLstInput : public NDRequestBase {
public:
    GetOutLinkLstInput() = default;

    std::shared_ptr<GetOutLinkLstReq> getOutLinkLstReq;
};

// One listed link.
class OutLink : public FXObject {
public:
    OutLink() = default;

    std::optional<std::string> linkID;
    std::optional<std::string> url;
    std::optional<std::string> lkName;
    std::optional<std::string> ctTime;
    std::optional<std::string> lastUdTime;
    std::optional<std::string> lastAudTime;
    std::int64_t fNum = 0;
    std::int64_t tolSize = 0;
    std::optional<std::string> audRes;
    std::optional<std::string> audDesc;
    std::optional<std::string> desc;
    std::int64_t pubType = 0;
    std::int64_t dlTimes = 0;
    std::optional<std::string> smallThumbnail;
    std::optional<std::string> linkUrlMin;
    std::int32_t linkType = 0;
    std::int32_t objType = 0;
    std::int64_t coType = 0;
    // Nothing fills it.
    std::optional<std::string> localPath;
};

class GetOutLinkLstRes : public FXObject {
public:
    GetOutLinkLstRes() = default;

    // The total the service reports.
    std::optional<std::string> count;
    std::vector<std::shared_ptr<OutLink>> outLinks;
};

class GetOutLinkLstOutput : public FXObject {
public:
    GetOutLinkLstOutput() = default;

    std::shared_ptr<GetOutLinkLstRes> getOutLinkLstRes;
};
