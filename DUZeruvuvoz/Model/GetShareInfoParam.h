#pragma once
// The records of reading given shares: GetShareInfoReq, GetShareInfoInput,
// GetShareInfoRes, GetShareInfoOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/ShrInfo.h"

class GetShareInfoReq : public FXObject {
public:
    GetShareInfoReq() = default;

    std::optional<std::string> account;
    std::vector<std::shared_ptr<DirFileID>> shareRscIDList;
};

class GetShareInfoInput : public NDRequestBase {
public:
    GetShareInfoInput() = default;

    std::shared_ptr<GetShareInfoReq> getShareInfoReq;
};

class GetShareInfoRes : public FXObject {
public:
    GetShareInfoRes() = default;

    std::optional<std::vector<std::shared_ptr<ShrInfo>>> shareInfoList;
};

class GetShareInfoOutput : public FXObject {
public:
    GetShareInfoOutput() = default;

    std::shared_ptr<GetShareInfoRes> getShareInfoRes;
};
