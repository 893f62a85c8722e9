/*
 * Writes the card's commands as hex text, passes them through the caller's Transmit and turns the
 * answers into card data, records, a prepared load or a TAC. A load takes two calls on one
 * channel: prepareLoad, whose values go to the card company, then credit with the MAC2 that comes
 * back. A step that fails ends its sequence, and later commands are not sent.
 */
#include "features/life-payments/transit-card/ECardCommands.h"

#include <cstdio>

#include "features/life-payments/transit-card/ECardText.h"

using ecardtext::bytesOfHex;
using ecardtext::hexOf;
using ecardtext::succeeded;
using platform::Bytes;

namespace {

constexpr const char* kReadBinary = "00B0850000";
constexpr const char* kSelect3F01 = "00A40000023F01";
constexpr const char* kGetBalance = "805C000204";

std::optional<Bytes> send(const ECardCommands::Transmit& transmit, const std::string& hex) {
    auto command = bytesOfHex(hex);
    if (!command) return std::nullopt;
    return transmit(*command);
}

bool allDigits(const std::string& text, std::size_t n) {
    return text.size() == n && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string hex8(std::uint32_t value) {
    // Eight digits and the closing zero: 5000 gives 00001388.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

}  // namespace

std::optional<ECardInfo> ECardCommands::readCardInfo(const Transmit& transmit) {
    auto binary = send(transmit, kReadBinary);
    // Each minimum counts the two status bytes, here 30 data bytes plus 2. The status word itself
    // is not compared, but an answer made of nothing else is too short to pass.
    if (!binary || binary->size() < 32) return std::nullopt;
    auto info = ECardInfo::initWithData(*binary);
    if (!info) return std::nullopt;
    auto select = send(transmit, kSelect3F01);
    if (!select || select->size() < 58 || !info->takeSelectAnswer(*select)) return std::nullopt;
    auto balance = send(transmit, kGetBalance);
    if (!balance || balance->size() < 6 || !info->takeBalanceAnswer(*balance)) return std::nullopt;
    return info;
}

std::string ECardCommands::readRecord(int number) {
    char text[16];
    // The mask keeps the number to two hex digits, so the command is always five bytes; record 10
    // gives 00B20AC400.
    std::snprintf(text, sizeof text, "00B2%02XC400", unsigned(number) & 0xFF);
    return text;
}

std::vector<ECardRecord> ECardCommands::readRecords(const Transmit& transmit) {
    std::vector<ECardRecord> records;
    for (int n = 1; n <= kMaxRecords; ++n) {
        auto answer = send(transmit, readRecord(n));
        if (!answer || answer->size() < 25) break;
        auto record = ECardRecord::initWithData(*answer);
        // Records read so far are kept; the first one that fails only ends the list.
        if (!record) break;
        records.push_back(*record);
    }
    return records;
}

// The length byte 0B counts 11 data bytes: 01, the four of the amount and the six after it. The
// closing 10 (hex) asks for the 16 data bytes that ECardChargeEntity reads.
std::string ECardCommands::initializeForLoad(std::uint32_t fen) { return "805000020B01" + hex8(fen) + "73000000000110"; }

std::optional<ECardChargeEntity> ECardCommands::prepareLoad(const Transmit& transmit, const std::string& pin,
                                                            const ECardInfo& card, const std::string& amountFen) {
    // The command announces two PIN bytes, hence exactly four digits. Eight decimal digits at most
    // keep the amount within 32 bits, so stoul below cannot throw.
    if (!allDigits(pin, 4) || amountFen.empty() || amountFen.size() > 8 ||
        amountFen.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    if (!succeeded(send(transmit, "0020000002" + pin))) return std::nullopt;
    auto answer = send(transmit, initializeForLoad(std::uint32_t(std::stoul(amountFen))));
    if (!succeeded(answer)) return std::nullopt;
    return ECardChargeEntity::initWithData(*answer, card, amountFen);
}

std::optional<std::string> ECardCommands::credit(const Transmit& transmit, const std::string& reqtime,
                                                 const std::string& mac2) {
    // 0B is again 11 bytes: seven from the 14 digits of reqtime and four from the 8 of mac2. The
    // caller must check those lengths.
    auto answer = send(transmit, "805200000B" + reqtime + mac2 + "00");
    // Four TAC bytes and the status word.
    if (!succeeded(answer) || answer->size() < 6) return std::nullopt;
    return hexOf(*answer).substr(0, 8);
}
