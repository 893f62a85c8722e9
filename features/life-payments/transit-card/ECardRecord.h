#pragma once
// One transaction record of the transit card (a READ RECORD answer).
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

struct ECardRecord {
    std::string transactionNo;     // hex digits
    std::string overdrawMoney;     // yuan, "%.2f"
    std::string transactionMoney;  // yuan, "%.2f"
    std::string transactionType;   // "02" is a load
    std::string posNo;
    std::string transactionDate;   // yyyyMMdd
    std::string transactionTime;   // HHmmss

    // Nothing when the answer is under 23 bytes.
    static std::optional<ECardRecord> initWithData(const platform::Bytes& answer);
};
