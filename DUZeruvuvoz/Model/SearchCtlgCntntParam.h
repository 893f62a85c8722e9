/*
 * Carries a search below one folder and what it found. The input points to a request with a list
 * of keys and a window of hits; the output points to a result with the contents and a total.
 */
#pragma once
// The input records of one cloud operation: SearchCtlgCntntKey, SearchCtlgCntntReq, SearchCtlgCntntInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"

class SearchCtlgCntntKey : public FXObject {
public:
    SearchCtlgCntntKey() = default;

    std::optional<std::string> keyWord;
    std::int64_t searchType = 0;
};

class SearchCtlgCntntReq : public FXObject {
public:
    SearchCtlgCntntReq() = default;

    std::optional<std::string> account;
    std::optional<std::string> parentCtlgID;
    std::optional<std::string> orderField;
    // Each key pairs a word with its own searchType, so one request can mix types.
    std::vector<std::shared_ptr<SearchCtlgCntntKey>> keyList;
    std::int64_t objType = 0;
    std::int64_t depth = 0;
    std::int64_t order = 0;
    // Both ends of the window start at 0, while PageToken's start at -1, so a new request has no
    // value that marks the window as unset.
    std::int64_t startNum = 0;
    std::int64_t endNum = 0;
};

class SearchCtlgCntntInput : public NDRequestBase {
public:
    SearchCtlgCntntInput() = default;

    std::shared_ptr<SearchCtlgCntntReq> searchCtlgCntntReq;
};

class SearchCtlgCntntRes : public FXObject {
public:
    SearchCtlgCntntRes() = default;
    // Absent in a new record, which is not the same as present and empty; test for presence before
    // reading the size.
    std::optional<std::vector<std::shared_ptr<NDContentInfo>>> contentList;
    // The reply reader never fills it.
    std::optional<std::vector<std::shared_ptr<CatalogInfo>>> catalogList;
    std::int64_t totalCount = 0;
};

class SearchCtlgCntntOutput : public FXObject {
public:
    SearchCtlgCntntOutput() = default;
    std::shared_ptr<SearchCtlgCntntRes> searchCtlgCntntRes;
};
