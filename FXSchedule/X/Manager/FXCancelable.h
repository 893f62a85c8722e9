#pragma once
#include <cstdint>

// Something whose operations can be cancelled by their sequence.
class FXCancelable {
public:
    virtual ~FXCancelable() = default;
    virtual void cancelOperation(std::uint32_t sequence) = 0;
};
