#pragma once
// The user's disk figures, in the service's unit; and the figures a stored
// message returns with it.
#include <cstdint>

#include "FXCore/X/Foundation/FXObject.h"

class DiskInfo : public FXObject {
public:
    DiskInfo() = default;
    std::int64_t freeDiskSize = 0;
    std::int64_t diskSize = 0;
};

class AltDiskInfo : public FXObject {
public:
    AltDiskInfo() = default;
    std::int64_t cSize = 0;
    std::int64_t oSize = 0;
    std::int64_t sz = 0;
    std::string description() const override;
};
