#pragma once
// The records of the upload task query: the tasks asked about and what the service holds of them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class LiteTaskInfo : public FXObject {
public:
    LiteTaskInfo() = default;

    std::optional<std::string> taskID;
    std::optional<std::string> contentID;
    // Optional path of a shared catalog.
    std::optional<std::string> path;

    bool isInputValid() const;
    std::string description() const override;
};

class SyncUploadTaskInfoInput : public NDRequestBase {
public:
    SyncUploadTaskInfoInput() = default;

    std::optional<std::string> account;
    std::vector<std::shared_ptr<LiteTaskInfo>> taskList;

    bool isInputValid() const;
    std::string description() const override;
};

class FileUploadInfo : public FXObject {
public:
    FileUploadInfo() = default;

    std::optional<std::string> fName;
    // Bytes the service has received, decimal.
    std::optional<std::string> pgs;
    std::optional<std::string> contentID;

    std::string description() const override;
};

class UploadTaskInfo : public FXObject {
public:
    UploadTaskInfo() = default;

    std::optional<std::string> taskID;
    std::optional<std::string> uploadURL;
    std::vector<std::shared_ptr<FileUploadInfo>> fileUploadInfos;

    std::string description() const override;
};

class SyncUploadTaskInfoOutput : public FXObject {
public:
    SyncUploadTaskInfoOutput() = default;

    std::vector<std::shared_ptr<UploadTaskInfo>> UploadInfos;

    std::string description() const override;
};
