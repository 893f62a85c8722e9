#pragma once
// The transit card's data as the chip gives it: issuer, number, types and
// dates from its READ BINARY answer, flag and validity from the SELECT of
// "3F01", and the purse balance in fen. All fields are text.
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

struct ECardInfo {
    std::string cardIssuers, cityCode, industryCode, rfu;
    // Sixteen characters: eight hex digits, then the serial in decimal.
    std::string cardCode;
    std::string cardMainType, cardSecondaryType, issueDate, equipmentInfo, version;
    std::string cardFlag, startTime, effectiveDate;
    std::string balance;  // fen, eight digits

    // From a READ BINARY answer: nothing when it is under 30 bytes or its
    // serial has no eight-digit decimal form (above 99999999).
    static std::optional<ECardInfo> initWithData(const platform::Bytes& answer);
    // Flag, start and validity from a SELECT answer; false when it is short.
    bool takeSelectAnswer(const platform::Bytes& answer);
    // The balance from a GET BALANCE answer; false when it is short or too large.
    bool takeBalanceAnswer(const platform::Bytes& answer);

    // The card number as shown: the eight decimal digits of the serial.
    std::string shownNumber() const;
    double balanceYuan() const;
};
