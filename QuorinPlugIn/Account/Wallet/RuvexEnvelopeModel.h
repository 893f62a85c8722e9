#pragma once
// A partner messenger's start-up input of the wallet mode.
#include <cstdint>
#include <string>

struct RuvexEnvelopeModel {
    std::int32_t functionType = 0;  // 0 payment, other values other wallet functions
    std::string mobilePhone;
    std::string orderSessionId;
};
