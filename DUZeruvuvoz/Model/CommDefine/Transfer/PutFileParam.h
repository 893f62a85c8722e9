#pragma once
// The output record of an upload: the progress node and the counters.
#include <cstdint>
#include <memory>

#include "FXCore/X/Foundation/FXObject.h"

class TransNode;

class PutFileOutput : public FXObject {
public:
    PutFileOutput() = default;

    std::shared_ptr<TransNode> transNode;
    std::int64_t llCurrentSize = 0;
    std::int64_t llTotalSize = 0;
    std::int64_t llDigestCurrentSize = 0;
};
