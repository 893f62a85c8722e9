#pragma once
// The records of one cloud operation: GetPubAccModRecordReq,
// GetPubAccModRecordInput, PubAccModRecordItem, PubAccModRecord,
// GetPubAccModRecordRsp, GetPubAccModRecordOutput.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/PageToken.h"

class GetPubAccModRecordReq : public FXObject {
public:
    GetPubAccModRecordReq() = default;

    std::optional<std::string> pubaccount;
    std::shared_ptr<PageToken> pagetoken;
    std::int64_t fileNum = 4;

    std::string description() const override;
};

class GetPubAccModRecordInput : public NDRequestBase {
public:
    GetPubAccModRecordInput() = default;

    std::shared_ptr<GetPubAccModRecordReq> getPubAccModRecordReq;

    std::string description() const override;
};

class PubAccModRecordItem : public FXObject {
public:
    PubAccModRecordItem() = default;

    std::optional<std::string> itemId;
    std::optional<std::string> itemName;
    std::optional<std::string> thumbnailURL;
    std::int64_t type = 0;
    std::optional<std::string> modTime;
    std::map<std::string, std::string> extInfo;

    std::string description() const override;
};

class PubAccModRecord : public FXObject {
public:
    PubAccModRecord() = default;

    std::optional<std::string> modSeq;
    std::optional<std::string> folderId;
    std::optional<std::string> folderName;
    std::optional<std::string> modTime;
    std::optional<std::string> path;
    std::vector<std::shared_ptr<PubAccModRecordItem>> items;

    std::string description() const override;
};

class GetPubAccModRecordRsp : public FXObject {
public:
    GetPubAccModRecordRsp() = default;

    std::vector<std::shared_ptr<PubAccModRecord>> records;
    std::int64_t totalNum = 0;

    std::string description() const override;
};

class GetPubAccModRecordOutput : public FXObject {
public:
    GetPubAccModRecordOutput() = default;

    std::shared_ptr<GetPubAccModRecordRsp> getPubAccModRecordRsp;

    std::string description() const override;
};
