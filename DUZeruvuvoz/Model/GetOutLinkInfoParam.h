#pragma once
// The records of one page of a folder inside an outlink: GetOutLinkInfoReq,
// GetOutLinkInfoInput, OutLinkCaInfo, OutLinkCoInfo, GetOutLinkInfoRes,
// GetOutLinkInfoOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class GetOutLinkInfoReq : public FXObject {
public:
    GetOutLinkInfoReq() = default;

    // Not sent, like `strDr`.
    std::optional<std::string> account;
    std::optional<std::string> linkID;
    // The link's access code.
    std::optional<std::string> passwd;
    std::optional<std::string> pCaID;
    std::int64_t caSrt = 0;
    std::int64_t coSrt = 0;
    std::int64_t bNum = 0;
    std::int64_t eNum = 0;
    std::int64_t strDr = 0;
};

class GetOutLinkInfoInput : public NDRequestBase {
public:
    GetOutLinkInfoInput() = default;

    std::shared_ptr<GetOutLinkInfoReq> getOutLinkInfoReq;
};

// A folder inside a link.
class OutLinkCaInfo : public FXObject {
public:
    OutLinkCaInfo() = default;

    std::optional<std::string> caID;
    std::optional<std::string> caName;
    std::optional<std::string> ctTime;
    std::optional<std::string> udTime;
    // Kept as the reply spells it.
    std::optional<std::string> dlTimes;
};

// A file inside a link.
class OutLinkCoInfo : public FXObject {
public:
    OutLinkCoInfo() = default;

    std::optional<std::string> coID;
    std::optional<std::string> coName;
    std::int64_t coType = 0;
    std::optional<std::string> coSuffix;
    std::int64_t coSize = 0;
    std::optional<std::string> udTime;
    std::optional<std::string> thumbnailURL;
    std::optional<std::string> bthumbnailURL;
    std::optional<std::string> presentURL;
    std::int64_t safestate = 0;
    // Nothing fills it.
    std::int64_t auditResult = 0;
    std::int64_t transferstate = 0;
    std::int64_t dlTimes = 0;
};

class GetOutLinkInfoRes : public FXObject {
public:
    GetOutLinkInfoRes() = default;

    std::optional<std::string> pCaID;
    std::int64_t nodNum = 0;
    // Absent when the reply has no such list.
    std::optional<std::vector<std::shared_ptr<OutLinkCaInfo>>> caLst;
    std::optional<std::vector<std::shared_ptr<OutLinkCoInfo>>> coLst;
    std::optional<std::string> nikeName;
    std::optional<std::string> isCreator;
    std::optional<std::string> lkName;
    std::optional<std::string> ctTime;
    std::int64_t dlTimes = 0;
    std::optional<std::string> desc;
};

class GetOutLinkInfoOutput : public FXObject {
public:
    GetOutLinkInfoOutput() = default;

    std::shared_ptr<GetOutLinkInfoRes> getOutLinkInfoRes;
};
