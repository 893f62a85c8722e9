#pragma once
// The progress of the ranged HTTP upload of one file.
#include <cstdint>

#include "FXCore/X/Foundation/FXObject.h"

class PcUploadFileOutput : public FXObject {
public:
    PcUploadFileOutput() = default;

    std::int64_t llCurrentSize = 0;
    std::int64_t llTotalSize = 0;
    bool bIsFinish = false;
    bool isFirstStageSuccess = false;
};
