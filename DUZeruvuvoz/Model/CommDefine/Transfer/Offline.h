#pragma once
// One offline download task as the service reports it and as the client sends it back.
#include <cstdint>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class Offline : public FXObject {
public:
    Offline() = default;

    std::optional<std::string> contentID;
    std::optional<std::string> ctnName;
    std::optional<std::string> dlUrl;
    std::optional<std::string> decodeUrl;
    std::optional<std::string> urlHash;
    // The service's numbers, carried unchanged.
    std::int64_t state = 0;
    std::uint64_t totalSize = 0;
    std::uint64_t revSize = 0;
    std::int64_t priority = 0;
    // "yyyyMMddHHmmss".
    std::optional<std::string> createTime;
    std::optional<std::string> startTime;
    std::optional<std::string> endTime;

    bool isInputValid() const;
    std::string description() const override;
};
