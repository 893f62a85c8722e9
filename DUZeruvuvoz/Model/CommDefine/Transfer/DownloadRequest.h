#pragma once
// The records of the download request: the content asked for and the address the service answers.
#include <cstdint>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

class DownloadRequestInput : public NDRequestBase {
public:
    DownloadRequestInput() = default;

    std::optional<std::string> appName;
    std::optional<std::string> msisdn;
    std::optional<std::string> contentID;
    std::optional<std::string> ownerMsisdn;
    std::optional<std::string> entryShareCatalogID;
    std::int64_t operation = 0;
    std::uint64_t fileVersion = 0;
    std::optional<std::string> path;

    bool isInputValid() const;
    std::string description() const override;
};

class DownloadRequestOutput : public FXObject {
public:
    DownloadRequestOutput() = default;

    std::optional<std::string> downloadURL;

    std::string description() const override;
};
