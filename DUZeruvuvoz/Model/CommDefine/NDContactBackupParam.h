#pragma once
// The inputs and outputs of the contacts backup: building the files, restoring
// and validating them, listing the backup folder, deleting, uploading and
// downloading backups. A new record holds nothing: texts and records absent,
// numbers 0, flags false, lists empty.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class NDContentInfo;

class PBToFilesInput : public NDRequestBase {
public:
    PBToFilesInput() = default;
    std::optional<std::string> localPath;
    bool backupAvatar = false;
    std::string description() const override;
};

class PBToFilesOutput : public FXObject {
public:
    PBToFilesOutput() = default;
    std::optional<std::string> resultCode;
    std::int64_t finishCount = 0;
    std::int64_t totalCount = 0;
    std::optional<std::string> curFileName;
    std::vector<std::string> zipFilesNameArr;
    std::vector<std::string> bakFilesNameArr;
    std::optional<std::string> indexFileName;
    std::string description() const override;
};

class PBFileRestoreInput : public NDRequestBase {
public:
    PBFileRestoreInput() = default;
    std::optional<std::string> localPath;
    std::optional<std::string> indexFileName;
    bool needAvatar = false;
    std::string description() const override;
};

class PBFileRestoreOutput : public FXObject {
public:
    PBFileRestoreOutput() = default;
    std::optional<std::string> resultCode;
    std::int64_t finishCount = 0;
    std::int64_t totalCount = 0;
    std::int64_t finishDelCount = 0;
    std::int64_t totalDelCount = 0;
    std::optional<std::string> curFileName;
    std::string description() const override;
};

class PBFileValidateInput : public NDRequestBase {
public:
    PBFileValidateInput() = default;
    std::optional<std::string> localPath;
    std::optional<std::string> indexFileName;
    // false: presence and size; true: presence and a readable archive.
    bool fullCheck = false;
    bool avatarCheck = false;
    std::string description() const override;
};

class PBFileValidateOutput : public FXObject {
public:
    PBFileValidateOutput() = default;
    std::optional<std::string> resultCode;
    std::int64_t endOperFilesNum = 0;
    std::int64_t allFilesNum = 0;
    std::int64_t noZipFilesNum = 0;
    std::optional<std::string> fileName;
    std::string description() const override;
};

class PBFilesListInput : public NDRequestBase {
public:
    PBFilesListInput() = default;
    std::optional<std::string> localPath;
    std::int64_t startIndex = 0;
    std::int64_t endIndex = 0;
    // Lowest bit 1: the server's order; 0: reversed.
    std::int32_t order = 0;
    std::string description() const override;
};

class PBFilesListOutput : public FXObject {
public:
    PBFilesListOutput() = default;
    // A report of its own: the step goes on changing the session's record.
    std::shared_ptr<PBFilesListOutput> copy() const;
    std::optional<std::string> resultCode;
    std::shared_ptr<NDContentInfo> curTaskInfo;
    std::int64_t finishFileCount = 0;
    std::int64_t totalFileCount = 0;
    std::shared_ptr<NDContentInfo> lastBackUpInfo;
    std::vector<std::shared_ptr<NDContentInfo>> indexFilesNameArr;
    std::string description() const override;
};

class PBFileDeleteInput : public NDRequestBase {
public:
    PBFileDeleteInput() = default;
    std::optional<std::string> localPath;
    std::vector<std::string> indexFileNameArr;
    // true: the cloud files none of the index files describe.
    bool isDelBroken = false;
    std::string description() const override;
};

class PBFileDeleteOutput : public FXObject {
public:
    PBFileDeleteOutput() = default;
    // A report of its own: the step goes on changing the session's record.
    std::shared_ptr<PBFileDeleteOutput> copy() const;
    std::optional<std::string> resultCode;
    std::vector<std::string> existFilesArr;
    std::vector<std::string> notExistFilesArr;
    std::vector<std::string> totalDeleteFilesArr;
    std::int64_t finishFilesCount = 0;
    std::int64_t totalFilesCount = 0;
    bool isLocalOutput = false;
    std::string description() const override;
};

class PBFileUploadInput : public NDRequestBase {
public:
    PBFileUploadInput() = default;
    std::optional<std::string> localPath;
    std::optional<std::string> indexFileName;
    // 0 skips the files the cloud folder holds; also the transfer type.
    std::int32_t oper = 0;
    std::string description() const override;
};

class PBFileUploadOutput : public FXObject {
public:
    PBFileUploadOutput() = default;
    // A report of its own: the step goes on changing the session's record.
    std::shared_ptr<PBFileUploadOutput> copy() const;
    std::optional<std::string> resultCode;
    std::optional<std::string> curUploadFileName;
    std::int64_t curFileFinishBytes = 0;
    std::int64_t curFileTotalBytes = 0;
    std::vector<std::string> existFilesArr;
    std::vector<std::string> totalUploadFilesArr;
    std::int64_t totalFinishBytes = 0;
    std::int64_t totalBytes = 0;
    std::int64_t finishFilesCount = 0;
    std::int64_t totalFilesCount = 0;
    std::string description() const override;
};

class PBFileDownloadInput : public NDRequestBase {
public:
    PBFileDownloadInput() = default;
    std::optional<std::string> localPath;
    std::optional<std::string> indexFileName;
    bool needAvatar = false;
    std::int32_t oper = 0;
    std::string description() const override;
};

class PBFileDownloadOutput : public FXObject {
public:
    PBFileDownloadOutput() = default;
    // A report of its own: the step goes on changing the session's record.
    std::shared_ptr<PBFileDownloadOutput> copy() const;
    std::optional<std::string> resultCode;
    std::shared_ptr<NDContentInfo> curTaskInfo;
    std::int64_t curFileFinishBytes = 0;
    std::int64_t curFileTotalBytes = 0;
    std::vector<std::string> totalDownloadFilesArr;
    std::int64_t totalFinishBytes = 0;
    std::int64_t totalBytes = 0;
    std::int64_t finishFilesCount = 0;
    std::int64_t totalFilesCount = 0;
    std::string description() const override;
};
