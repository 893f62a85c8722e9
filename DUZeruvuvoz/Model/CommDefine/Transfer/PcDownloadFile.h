#pragma once
// The records of the HTTP download of an address into a local file.
#include <cstdint>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class PcDownloadFileInput : public NDRequestBase {
public:
    PcDownloadFileInput() = default;

    std::optional<std::string> url;
    // Carried and described only.
    std::optional<std::string> range;
    std::optional<std::string> localFilePath;
    // Not 0: resume from a break.
    std::int64_t localFileOffset = 0;

    bool isInputValid() const;
    std::string description() const override;
};

class PcDownloadFileOutput : public FXObject {
public:
    PcDownloadFileOutput() = default;

    std::int64_t llCurrentSize = 0;
    std::int64_t llTotalSize = 0;
    // The final report.
    bool bIsFinish = false;

    std::string description() const override;
};
