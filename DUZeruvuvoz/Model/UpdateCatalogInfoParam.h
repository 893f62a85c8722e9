/*
 * Carries a change to one catalog and the reply with its dirEtag and name. The input holds its
 * fields directly, while the output goes through a pointer that starts null.
 */
#pragma once
// The input records of one cloud operation: UpdateCatalogInfoInput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class UpdateCatalogInfoInput : public NDRequestBase {
public:
    UpdateCatalogInfoInput() = default;

    std::optional<std::string> msisdn;
    std::optional<std::string> catalogID;
    std::optional<std::string> catalogName;
    std::int64_t catalogType = 0;
    std::optional<std::string> path;
    std::optional<std::string> manualRename;
};

class UpdateCatalogInfoRes : public FXObject {
public:
    UpdateCatalogInfoRes() = default;
    std::int64_t dirEtag = 0;
    std::optional<std::string> catalogName;
};

class UpdateCatalogInfoOutput : public FXObject {
public:
    UpdateCatalogInfoOutput() = default;
    // The reply's element is named updateCatalogInfoRes, so a search for that name alone misses
    // this member.
    std::shared_ptr<UpdateCatalogInfoRes> updateCatalogRes;
};
