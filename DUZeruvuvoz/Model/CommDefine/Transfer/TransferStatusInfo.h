#pragma once
// The transfer queue's status summary: running, finished, failed and total
// uploads and downloads.
#include <cstdint>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class TransferStatusInfo : public FXObject {
public:
    TransferStatusInfo() = default;

    std::int64_t iUploadingNum = 0;
    std::int64_t iUploadFinishedNum = 0;
    std::int64_t iTotalUploadNum = 0;
    std::int64_t iUploadFailedNum = 0;
    std::int64_t iDownloadingNum = 0;
    std::int64_t iDownloadFinishedNum = 0;
    std::int64_t iTotalDownloadNum = 0;
    std::int64_t iDownloadFailedNum = 0;

    std::string description() const override;
};
