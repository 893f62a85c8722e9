/*
 * Carries a change to one content and the reply with its fileEtag and name. The input holds its
 * fields directly, while the output's record starts null.
 */
#pragma once
// The input records of one cloud operation: UpdateContentInfoInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class UpdateContentInfoInput : public NDRequestBase {
public:
    UpdateContentInfoInput() = default;

    std::optional<std::string> msisdn;
    std::optional<std::string> contentID;
    std::optional<std::string> contentName;
    std::optional<std::string> Desc;
    // Not optional, so an empty list and one never set look the same, unlike the texts around it.
    std::vector<std::string> tagList;
    std::optional<std::string> path;
};

class UpdateContentInfoRes : public FXObject {
public:
    UpdateContentInfoRes() = default;
    std::int64_t fileEtag = 0;
    std::optional<std::string> contentName;
};

class UpdateContentInfoOutput : public FXObject {
public:
    UpdateContentInfoOutput() = default;
    std::shared_ptr<UpdateContentInfoRes> updateContentInfoRes;
};
