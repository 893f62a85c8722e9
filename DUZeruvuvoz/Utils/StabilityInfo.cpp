/*
 * Builds, resets, copies and prints one stability result; each factory and copy returns a new
 * object that shares nothing with its source.
 */
#include "DUZeruvuvoz/Utils/StabilityInfo.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::shared_ptr<StabilityInfo> StabilityInfo::initWithGoodCondition() {
    auto info = std::make_shared<StabilityInfo>();
    info->stability = 1;
    return info;
}

void StabilityInfo::reset() {
    stability = 0;
    // After a reset, delay and loss stand at bad values, unlike the zeros of a newly made object.
    avgDetectDelay = 9999.0;
    lostPackageRate = 0.9999;
}

std::shared_ptr<StabilityInfo> StabilityInfo::copy() const {
    auto made = std::make_shared<StabilityInfo>();
    made->stability = stability;
    made->avgDetectDelay = avgDetectDelay;
    made->lostPackageRate = lostPackageRate;
    return made;
}

std::string StabilityInfo::description() const {
    return FXFormat("StabilityInfo<%p>{stability:%d, avgDetectDelay:%f, lostPackageRate:%f}",
                    static_cast<const void*>(this), stability, avgDetectDelay, lostPackageRate);
}
