/*
 * Holds the data of a search over files, folders and messages, from request to result. The input
 * carries one request, which points to a separate condition record for each of the three kinds;
 * the output carries one result with a count and a list for each kind. The records only store
 * values: no code here checks them or fills them in.
 */
#pragma once
// The input records of one cloud operation: FileCond, CtlgCond, MsgCond, AdvanceSearchReq, AdvanceSearchInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/ShareInfo.h"

// An absent text differs from an empty one, so a condition left unset can be told from one set to
// "".
class FileCond : public FXObject {
public:
    FileCond() = default;

    std::optional<std::string> prtCtlgID;
    std::optional<std::string> name;
    std::optional<std::string> text;
    std::optional<std::string> type;
    std::optional<std::string> desc;
    std::optional<std::string> etag;
    std::optional<std::string> cmnt;
};

class CtlgCond : public FXObject {
public:
    CtlgCond() = default;

    std::optional<std::string> prtCtlgID;
    std::optional<std::string> name;
};

class MsgCond : public FXObject {
public:
    MsgCond() = default;

    std::optional<std::string> snd;
    std::optional<std::string> rcv;
    std::optional<std::string> cc;
    std::optional<std::string> bcc;
    std::optional<std::string> type;
    std::optional<std::string> ttl;
    std::optional<std::string> txt;
    std::optional<std::string> cmnt;
    std::optional<std::string> attInfo;
};

class AdvanceSearchReq : public FXObject {
public:
    AdvanceSearchReq() = default;

    std::optional<std::string> account;
    std::int64_t scope = 0;
    // The three condition pointers start null, so a record must be created before its fields are
    // set. Copying the request shares the conditions instead of duplicating them.
    std::shared_ptr<FileCond> fileCond;
    std::shared_ptr<CtlgCond> ctlgCond;
    std::shared_ptr<MsgCond> msgCond;
    std::int64_t startNum = 0;
    std::int64_t endNum = 0;
};

class AdvanceSearchInput : public NDRequestBase {
public:
    AdvanceSearchInput() = default;

    std::shared_ptr<AdvanceSearchReq> advanceSearchReq;
};

class AdvanceSearchRes : public FXObject {
public:
    AdvanceSearchRes() = default;
    std::int64_t count = 0;
    // Each list can be absent, which is distinct from present but empty; test it before iterating.
    std::optional<std::vector<std::shared_ptr<SrchCtlgInfo>>> srchCtlgList;
    std::optional<std::vector<std::shared_ptr<SrchCntInfo>>> srchCntList;
    std::optional<std::vector<std::shared_ptr<SearchMsgInfo>>> srchMsgInfoList;
};

class AdvanceSearchOutput : public FXObject {
public:
    AdvanceSearchOutput() = default;
    // Null until a result is attached, so check it before reading the count or the lists.
    std::shared_ptr<AdvanceSearchRes> advanceSearchRes;
};
