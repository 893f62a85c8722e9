/*
 * Carries a folder sync that goes page by page. The request names the catalogs and the tokens to
 * go on from; the result brings the changed catalogs and contents with the tokens for the next
 * request.
 */
#pragma once
// The input records of one cloud operation: SyncDirFileInfoReq, SyncDirFileInfoInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"

class SyncDirFileInfoReq : public FXObject {
public:
    SyncDirFileInfoReq() = default;

    std::optional<std::string> account;
    std::vector<std::string> catalogIDList;
    // The result has both tokens in the same type, so they can be copied into the next request
    // unchanged.
    std::int64_t syncToken = 0;
    std::int64_t snapshotToken = 0;
    std::int64_t syncFlag = 0;
    std::int64_t depth = 0;
    // An optional text, unlike depth, so it can be left absent instead of standing at 0.
    std::optional<std::string> pageSize;
    std::optional<std::string> inhDelItem;
};

class SyncDirFileInfoInput : public NDRequestBase {
public:
    SyncDirFileInfoInput() = default;

    std::shared_ptr<SyncDirFileInfoReq> syncDirFileInfoReq;
};

class SyncDirFileInfoRes : public FXObject {
public:
    SyncDirFileInfoRes() = default;
    std::optional<std::vector<std::shared_ptr<CatalogInfo>>> catalogInfoList;
    std::optional<std::vector<std::shared_ptr<NDContentInfo>>> contentInfoList;
    std::int64_t syncToken = 0;
    std::int64_t snapshotToken = 0;
    // A number that starts at 0, so a result never filled in reads like one that reports 0.
    std::int64_t completed = 0;
};

class SyncDirFileInfoOutput : public FXObject {
public:
    SyncDirFileInfoOutput() = default;
    std::shared_ptr<SyncDirFileInfoRes> syncDirFileInfoRsp;
};
