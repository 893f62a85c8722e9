#pragma once
// The progress and end of the ranged HTTP upload of one content.
#include <cstdint>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class PcUploadFileOutput : public FXObject {
public:
    PcUploadFileOutput() = default;

    std::int64_t llCurrentSize = 0;
    std::int64_t llTotalSize = 0;
    // The stage's final report.
    bool bIsFinish = false;
    // The service already held the content; no byte was sent.
    bool isFirstStageSuccess = false;

    std::string description() const override;
};
