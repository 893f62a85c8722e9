#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include "FXCore/X/Foundation/FXNumberIDWrapper.h"

// Hands out 1, 2, ... 4294967294 and then 1 again; 0 and 4294967295 mean
// "no sequence" and are never handed out.
class FXNumberIDGenerator {
public:
    FXNumberIDGenerator() = default;                // for use on one thread
    explicit FXNumberIDGenerator(bool mtSafe);      // initWithMTSafe:
    static std::shared_ptr<FXNumberIDGenerator> initWithMTSafe(bool mtSafe) {
        return std::make_shared<FXNumberIDGenerator>(mtSafe);
    }

    FXNumberIDWrapper numberID();
    static bool isValidNumberID(std::uint32_t number) { return number != 0 && number != 0xFFFFFFFFu; }

    // Next value to be incremented from; lets tests start near the wrap.
    void setCurrentAllocID(std::uint32_t value);

private:
    std::uint32_t currentAllocID_ = 0;
    std::unique_ptr<std::mutex> lock_;
};
