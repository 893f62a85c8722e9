#pragma once
// The records of an invitation to shared resources: InviteInfo,
// InviteShareReq, InviteShareInput and the reply, ShareRspInfo,
// InviteShareRes, InviteShareOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/ShrInfo.h"

class InviteInfo : public FXObject {
public:
    InviteInfo() = default;

    std::optional<std::string> sharer;
    std::optional<std::vector<std::shared_ptr<ShareeInfo>>> shareeInfoList;
    // The invitation marks the last one as shared in the local cache.
    std::optional<std::vector<std::shared_ptr<DirFileID>>> sharingRscList;
};

class InviteShareReq : public FXObject {
public:
    InviteShareReq() = default;

    std::shared_ptr<InviteInfo> inviteInfo;
    std::int64_t ntfType = 0;
};

class InviteShareInput : public NDRequestBase {
public:
    InviteShareInput() = default;

    std::shared_ptr<InviteShareReq> inviteShareReq;
};

// The result for one invited user; `result` "0" is success.
class ShareRspInfo : public FXObject {
public:
    ShareRspInfo() = default;

    std::optional<std::string> sharer;
    std::shared_ptr<ShareeInfo> shareeInfo;
    std::optional<std::string> result;
};

class InviteShareRes : public FXObject {
public:
    InviteShareRes() = default;

    std::optional<std::vector<std::shared_ptr<ShareRspInfo>>> shareRspInfoList;
    std::optional<std::string> shareResult;
};

class InviteShareOutput : public FXObject {
public:
    InviteShareOutput() = default;

    std::shared_ptr<InviteShareRes> inviteShareRes;
};
