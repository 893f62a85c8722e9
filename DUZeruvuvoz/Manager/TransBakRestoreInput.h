#pragma once
// One photo or video to back up (a local file or library asset into a service
// folder) or to restore (a content into a local path).
#include <cstdint>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class TransBakRestoreInput : public FXObject {
public:
    TransBakRestoreInput() = default;

    // Backup: the target folder's ID; restore: the content ID.
    std::optional<std::string> remotePathOrID;
    std::optional<std::string> localPath;
    // Backup only.
    std::optional<std::string> contentName;
    std::int64_t contentSize = 0;

    std::string description() const override;
};
