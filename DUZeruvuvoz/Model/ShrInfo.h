#pragma once
// The parts that the share records share: one shared resource (DirFileID),
// one invited user with its state (ShareeInfo) and one share as the service
// reports it (ShrInfo).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"

class DirFileID : public FXObject {
public:
    DirFileID() = default;

    // A catalog ID or a content ID.
    std::optional<std::string> objID;
    std::int64_t objType = 0;
    std::optional<std::string> name;

    std::string description() const override;
};

class ShareeInfo : public FXObject {
public:
    ShareeInfo() = default;

    std::optional<std::string> sharee;
    std::int64_t role = 0;
    std::optional<std::string> status;
    std::int64_t readStus = 0;
    std::int64_t oprType = 0;

    std::string description() const override;
};

class ShrInfo : public FXObject {
public:
    ShrInfo() = default;

    std::optional<std::string> sharer;
    std::optional<std::vector<std::shared_ptr<ShareeInfo>>> shareeInfoList;
    std::shared_ptr<DirFileID> shareRscID;
    std::int64_t shareType = 0;

    // Without braces.
    std::string description() const override;
};
