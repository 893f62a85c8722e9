/*
 * Holds one transfer's progress, outcome and identifiers as plain public fields, with no checks of
 * its own. transNodeFromTaskInfo fills it from a task, and description turns it into text.
 */
#pragma once
// The progress and result record of one transfer.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class FileNode;
class NDTransTaskState;

class TransNode : public FXObject {
public:
    TransNode() = default;

    std::int64_t completeSize = 0;
    std::optional<std::string> url;
    std::optional<std::string> localPath;
    // 0 upload, 1 file download, 2 thumbnail, 3 download from a URL.
    std::int32_t type = 0;
    std::shared_ptr<FileNode> file;
    std::optional<std::string> taskID;
    // transNodeFromTaskInfo sets this to true for a task that has not failed, so true does not
    // prove that the transfer is complete.
    bool isSuccess = false;
    std::optional<std::string> transID;
    std::optional<std::string> batchID;
    std::int32_t mode = 0;
    std::optional<std::string> param;
    std::int64_t order = 0;
    std::int64_t size = 0;
    // After transNodeFromTaskInfo this is the task's own state object, not a copy, so later
    // changes to it show here too.
    std::shared_ptr<NDTransTaskState> state;
    float transRate = 0;
    std::optional<std::string> contentID;
    std::int64_t transResultCode = 0;
    std::optional<std::string> transResultDesc;
    std::int64_t digestCurrentSize = 0;
    std::optional<std::map<std::string, std::string>> fields;

    std::string description() const override;
};
