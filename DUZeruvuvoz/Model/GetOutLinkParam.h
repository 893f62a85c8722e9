#pragma once
// The records of creating outlinks: GetOutLinkReq, GetOutLinkInput and the
// created links, GetOutLinkResOne, GetOutLinkRes, GetOutLinkOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetOutLinkReq : public FXObject {
public:
    GetOutLinkReq() = default;

    // Not sent: the request names the signed-in user.
    std::optional<std::string> account;
    std::int64_t linkType = 0;
    std::optional<std::string> encrypt;
    std::vector<std::string> coIDLst;
    std::vector<std::string> caIDLst;
    std::int64_t pubType = 0;
    std::optional<std::string> desc;
    std::vector<std::string> viewerLst;
    std::optional<std::string> dedicatedName;
};

class GetOutLinkInput : public NDRequestBase {
public:
    GetOutLinkInput() = default;

    std::shared_ptr<GetOutLinkReq> getOutLinkReq;
};

// One created link.
class GetOutLinkResOne : public FXObject {
public:
    GetOutLinkResOne() = default;

    std::optional<std::string> objID;
    std::optional<std::string> linkID;
    std::optional<std::string> linkUrl;
    std::optional<std::string> linkUrlMin;
    std::optional<std::string> passwd;
};

class GetOutLinkRes : public FXObject {
public:
    GetOutLinkRes() = default;

    std::vector<std::shared_ptr<GetOutLinkResOne>> getOutLinkResSet;
};

class GetOutLinkOutput : public FXObject {
public:
    GetOutLinkOutput() = default;

    std::shared_ptr<GetOutLinkRes> getOutLinkRes;
};
