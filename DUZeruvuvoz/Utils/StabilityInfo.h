#pragma once
// One result of the network stability detection: stable or not, the average
// connect delay of the successful attempts and the share of failed ones.
#include <cstdint>
#include <memory>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class StabilityInfo : public FXObject {
public:
    StabilityInfo() = default;  // 0, 0.0, 0.0
    static std::shared_ptr<StabilityInfo> initWithGoodCondition();  // 1, 0.0, 0.0

    // 0, 9999.0 and 0.9999.
    void reset();
    std::shared_ptr<StabilityInfo> copy() const;
    std::shared_ptr<FXObject> copyObject() override { return copy(); }

    // 1 stable, 0 unstable.
    std::int32_t stability = 0;
    // Seconds.
    double avgDetectDelay = 0.0;
    // 0 to 1.
    double lostPackageRate = 0.0;

    std::string description() const override;
};
