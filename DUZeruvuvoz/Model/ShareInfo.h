#pragma once
// The hits of the simple and the advanced search: a catalog or a content, each
// with its sharing state, and a message.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"

// The sharing state of a search hit (not a share of the share service).
class ShareInfo : public FXObject {
public:
    ShareInfo() = default;
    std::int64_t shareFlag = 0;
    std::int64_t readFlag = 0;
    std::optional<std::string> shareTime;
    std::optional<std::string> owner;
    std::optional<std::string> donee;
    std::int64_t cmntFlag = 0;
    std::int64_t dlFlag = 0;
};

class SrchCtlgInfo : public FXObject {
public:
    SrchCtlgInfo() = default;
    std::shared_ptr<CatalogInfo> catalogInfo;
    std::shared_ptr<ShareInfo> shareInfo;
};

class SrchCntInfo : public FXObject {
public:
    SrchCntInfo() = default;
    std::shared_ptr<NDContentInfo> contentInfo;
    std::shared_ptr<ShareInfo> shareInfo;
};

class SearchMsgInfo : public FXObject {
public:
    SearchMsgInfo() = default;
    std::optional<std::string> msgID;
    std::optional<std::string> rcv;
    std::optional<std::string> snd;
    std::optional<std::string> ttl;
    std::int64_t mType = 0;
    std::int64_t drct = 0;
    std::optional<std::string> t;
    std::int64_t osz = 0;
    std::optional<std::string> cc;
    std::optional<std::string> bcc;
    std::optional<std::string> ctlg;
    std::optional<std::string> txt;
    std::int64_t txtType = 0;
    std::int64_t impt = 0;
    std::optional<std::string> cmnt;
    std::int64_t state = 0;
    std::int64_t cNum = 0;
    // Never filled from a reply.
    std::optional<std::string> attachInfo;
    std::int64_t duration = 0;
    std::optional<std::string> channel;
};
