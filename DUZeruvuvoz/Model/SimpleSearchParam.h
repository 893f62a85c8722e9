/*
 * Carries a keyword search and its hits. The request names a scope, a keyword and a window; the
 * result sorts the hits by kind into catalogs, contents and messages.
 */
#pragma once
// The input records of one cloud operation: SimpleSearchReq, SimpleSearchInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/ShareInfo.h"

class SimpleSearchReq : public FXObject {
public:
    SimpleSearchReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> scope;
    std::optional<std::string> keyword;
    std::int64_t startNum = 0;
    std::int64_t endNum = 0;
};

class SimpleSearchInput : public NDRequestBase {
public:
    SimpleSearchInput() = default;

    std::shared_ptr<SimpleSearchReq> simpleSearchReq;
};

class SimpleSearchRes : public FXObject {
public:
    SimpleSearchRes() = default;
    // Stored beside the lists and not computed from them; nothing in this record keeps it equal to
    // their sizes.
    std::int64_t count = 0;
    // Each of the three lists can be absent on its own, so test each before reading it.
    std::optional<std::vector<std::shared_ptr<SrchCtlgInfo>>> srchCtlgList;
    std::optional<std::vector<std::shared_ptr<SrchCntInfo>>> srchCntList;
    std::optional<std::vector<std::shared_ptr<SearchMsgInfo>>> srchMsgInfoList;
};

class SimpleSearchOutput : public FXObject {
public:
    SimpleSearchOutput() = default;
    std::shared_ptr<SimpleSearchRes> simpleSearchRes;
};
