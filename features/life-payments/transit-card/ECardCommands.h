#pragma once
// The transit application's commands over a logical channel: the card read
// (READ BINARY, SELECT "3F01", GET BALANCE), the records read, the load
// preparation (VERIFY, INITIALIZE FOR LOAD) and the credit. Each exchange
// blocks until the card answers: callers run these off the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "features/life-payments/transit-card/ECardChargeEntity.h"
#include "features/life-payments/transit-card/ECardInfo.h"
#include "features/life-payments/transit-card/ECardRecord.h"

class ECardCommands {
public:
    // Command bytes in, the answer with its status word last, or nothing.
    using Transmit = std::function<std::optional<platform::Bytes>(const platform::Bytes&)>;
    static constexpr int kMaxRecords = 10;

    static std::optional<ECardInfo> readCardInfo(const Transmit& transmit);
    // Records 1 to 10, up to the first missing or short one.
    static std::vector<ECardRecord> readRecords(const Transmit& transmit);
    // VERIFY with the PIN (four digits), then INITIALIZE FOR LOAD of the
    // amount in decimal fen; nothing when either fails or the amount is not
    // a whole number of fen that fits four bytes.
    static std::optional<ECardChargeEntity> prepareLoad(const Transmit& transmit, const std::string& pin,
                                                        const ECardInfo& card, const std::string& amountFen);
    // CREDIT FOR LOAD with the card company's date and time (14 digits) and
    // MAC2 (8 hex digits): the TAC, or nothing.
    static std::optional<std::string> credit(const Transmit& transmit, const std::string& reqtime, const std::string& mac2);

    // The command texts.
    static std::string initializeForLoad(std::uint32_t fen);
    static std::string readRecord(int number);
};
