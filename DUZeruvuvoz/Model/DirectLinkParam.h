#pragma once
// The records of download links for files by path or ID: DirectLinkInput
// (link settings in its `option`), DirectLinkOutput.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"
#include "DUZeruvuvoz/Model/LinkNode.h"

class DirectLinkInput : public NDRequestBase {
public:
    DirectLinkInput() = default;

    std::vector<std::string> pathOrID;
};

class DirectLinkOutput : public FXObject {
public:
    DirectLinkOutput() = default;

    // The links made so far; absent when nothing was to be linked.
    std::optional<std::vector<std::shared_ptr<LinkNode>>> linkNodeList;
    std::int64_t completeNum = 0;
    std::int64_t totalNum = 0;
};
