#pragma once
// The values of one load on the transit card, from its INITIALIZE FOR LOAD
// answer and the amount the load was started with; all sent to the card
// company with the MAC2 request.
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

struct ECardInfo;

struct ECardChargeEntity {
    std::string balance;        // fen before the load, eight digits
    std::string transactionNo;  // online serial, six decimal digits
    std::string keyNo, algorithmID, randomNum, mac1;
    std::string amt;            // rfu, amount twice, balance: 32 characters
    std::string ka;             // keyNo + algorithmID

    // Nothing when the answer holds fewer than 16 data bytes, or the card's
    // reserved byte or the amount (decimal fen) does not fit eight digits.
    static std::optional<ECardChargeEntity> initWithData(const platform::Bytes& answer, const ECardInfo& card,
                                                         const std::string& amountFen);
};
