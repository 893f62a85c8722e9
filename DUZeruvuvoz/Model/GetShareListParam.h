#pragma once
// The records of one page of the user's shares: GetShareListReq,
// GetShareListInput and the reply, DetailShareRspInfo, GetShareListRsp,
// GetShareListOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Model/PageToken.h"
#include "DUZeruvuvoz/Model/ShrInfo.h"

class GetShareListReq : public FXObject {
public:
    GetShareListReq() = default;

    std::optional<std::string> account;
    std::int64_t sndRcv = 0;
    std::shared_ptr<PageToken> pageToken;
    std::int64_t status = 0;
    std::int64_t readStatus = 0;
    std::int64_t retrievalItem = 0;
    std::int64_t shrType = 21;
    // Kept, never sent.
    std::int64_t rcsType = 0;
};

class GetShareListInput : public NDRequestBase {
public:
    GetShareListInput() = default;

    std::shared_ptr<GetShareListReq> getShareListReq;
};

class DetailShareRspInfo : public FXObject {
public:
    DetailShareRspInfo() = default;

    std::shared_ptr<ShrInfo> shareInfo;
    // Both always present in a parsed entry, empty when it describes none.
    std::shared_ptr<NDContentInfo> contentInfo;
    std::shared_ptr<CatalogInfo> catalogInfo;
    std::optional<std::string> shareTime;
};

class GetShareListRsp : public FXObject {
public:
    GetShareListRsp() = default;

    std::optional<std::vector<std::shared_ptr<DetailShareRspInfo>>> detailShareRspInfoList;
    std::int64_t totalNums = 0;
};

class GetShareListOutput : public FXObject {
public:
    GetShareListOutput() = default;

    std::shared_ptr<GetShareListRsp> getShareListRsp;
};
