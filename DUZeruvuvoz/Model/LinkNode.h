#pragma once
// A link as the path-based link operations hand it out, one node per link.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class FileNode;
class FXDictionary;

class LinkNode : public FXObject {
public:
    LinkNode() = default;

    std::optional<std::string> ShareURL;
    std::optional<std::string> ThumbURL;
    std::optional<std::string> CreateTime;
    std::optional<std::string> UpdateTime;
    std::int32_t shareType = 0;
    std::optional<std::string> desc;
    std::int64_t downloads = 0;
    std::shared_ptr<FileNode> file;
    std::shared_ptr<LinkNode> subShares;
    std::optional<std::string> ID;
    bool isSuccess = false;
    std::optional<std::string> lkName;
    std::shared_ptr<FXDictionary> fields;
};
