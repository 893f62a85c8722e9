#pragma once
// The input records of one cloud operation: SearchCtlgCntntKey, SearchCtlgCntntReq, SearchCtlgCntntInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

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
    std::vector<std::shared_ptr<SearchCtlgCntntKey>> keyList;
    std::int64_t objType = 0;
    std::int64_t depth = 0;
    std::int64_t order = 0;
    std::int64_t startNum = 0;
    std::int64_t endNum = 0;
};

class SearchCtlgCntntInput : public NDRequestBase {
public:
    SearchCtlgCntntInput() = default;

    std::shared_ptr<SearchCtlgCntntReq> searchCtlgCntntReq;
};
