#pragma once
// The one accessor of the cloud service's XML interface.
#include <memory>

#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"

class NDServiceIFAccessor : public FXHttpBaseAccessor {
public:
    static std::shared_ptr<NDServiceIFAccessor> defaultAccessor();

protected:
    NDServiceIFAccessor() = default;
};
