#pragma once
// The records of one cloud operation: GetPubAccReq, GetPubAccInput,
// FolderInfo, GetPubAccRsp, GetPubAccRspList, GetPubAccOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/PageToken.h"

class GetPubAccReq : public FXObject {
public:
    GetPubAccReq() = default;

    // -1 marks an integer filter as not given; an empty text likewise.
    std::optional<std::string> account;
    std::optional<std::string> pubaccount;
    std::optional<std::string> name;
    std::optional<std::string> desc;
    std::int64_t status = -1;
    std::optional<std::string> suffix_url;
    std::int64_t sharelevel = -1;
    std::int64_t recommflag = -1;
    std::optional<std::string> cntlabel;
    std::int64_t agreeflag = -1;
    std::int64_t subflag = -1;
    std::optional<std::string> hide;
    std::optional<std::string> provCode;
    std::int64_t fansnum = -1;
    std::int64_t chargeType = -1;
    std::shared_ptr<PageToken> pagetoken;

    std::string description() const override;
};

class GetPubAccInput : public NDRequestBase {
public:
    GetPubAccInput() = default;

    std::shared_ptr<GetPubAccReq> getPubAccReq;

    std::string description() const override;
};

class FolderInfo : public FXObject {
public:
    FolderInfo() = default;

    std::optional<std::string> folderName;
    std::optional<std::string> modTime;

    std::string description() const override;
};

class GetPubAccRsp : public FXObject {
public:
    GetPubAccRsp() = default;

    std::optional<std::string> pubaccount;
    std::optional<std::string> name;
    std::optional<std::string> desc;
    std::int64_t status = 0;
    std::optional<std::string> suffix_url;
    std::optional<std::string> catalogID;
    std::optional<std::string> path;
    std::int64_t sharelevel = 0;
    std::int64_t recommflag = 0;
    std::optional<std::string> cntlabel;
    std::optional<std::string> logo_b;
    std::optional<std::string> logo_s;
    std::int64_t agreeflag = 0;
    std::int64_t subflag = 0;
    std::int64_t fansnum = 0;
    std::optional<std::string> twoDimCode;
    std::optional<std::string> hide;
    std::optional<std::string> provCode;
    std::int64_t readStatus = 0;
    std::int64_t showSeq = 0;
    std::optional<std::string> seqEffBegin;
    std::optional<std::string> seqEffEnd;
    // Absent when the reply names no changed folder.
    std::optional<std::vector<std::shared_ptr<FolderInfo>>> latestFolder;
    std::optional<std::string> productId;
    std::optional<std::string> originalPrice;
    std::int64_t chargeType = 0;

    std::string description() const override;
};

class GetPubAccRspList : public FXObject {
public:
    GetPubAccRspList() = default;

    std::vector<std::shared_ptr<GetPubAccRsp>> getPubAccListRsp;
    std::int64_t totalNum = 0;

    std::string description() const override;
};

class GetPubAccOutput : public FXObject {
public:
    GetPubAccOutput() = default;

    std::shared_ptr<GetPubAccRspList> getPubAccRspList;

    std::string description() const override;
};
