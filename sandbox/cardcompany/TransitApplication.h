#pragma once
// The transit application of a simulated wristband's secure element (AID 03
// 13 45 46 51 31), as the top-up screen speaks to it: the card file (issuer,
// number and serial, types, dates), the "3F01" file with the card flag and
// validity, the purse balance, up to twelve transaction records, VERIFY of
// the PIN, INITIALIZE FOR LOAD giving MAC1 and CREDIT FOR LOAD checking MAC2
// and giving the TAC. The MACs are those of TransitMac, under the test key
// the card company stand-in shares. Tests read the commands it got (channel
// bits cleared) and make single commands answer otherwise.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "sandbox/cardcompany/TransitMac.h"

namespace platform {
class SimulatedBand;
}

namespace sandbox {

class TransitApplication : public std::enable_shared_from_this<TransitApplication> {
public:
    static constexpr const char* kAid = "031345465131";
    static constexpr std::size_t kMaxRecords = 12;

    struct Record {
        std::string type = "06";  // "02" is a load
        std::uint32_t amount = 0;  // fen
        std::string date = "20170312", time = "093005";
        std::string terminal = "730000000001";
    };

    // The PIN defaults to the setting "life.card_pin".
    TransitApplication();

    // Puts the application on the band's secure element.
    void installOn(platform::SimulatedBand& band);

    // The card's number: eight hex digits and the serial (read unsigned).
    void setCardNumber(const std::string& hexDigits, std::uint32_t serial);
    std::string cardCode() const;  // as the application reads it: hex digits + decimal serial
    void setBalance(std::uint32_t fen);
    std::uint32_t balance() const;
    void setPin(std::string digits);
    void setEffectiveDate(std::string digits);
    std::string effectiveDate() const;
    // Newest first; at most twelve are kept.
    void addRecord(Record record);
    std::vector<Record> records() const;
    std::uint16_t onlineSerial() const;

    // The commands received, upper-case hex, channel bits of the class byte cleared.
    std::vector<std::string> commands() const;
    bool received(const std::string& commandPrefix) const;
    // Answers every command starting with the prefix with this hex text, or
    // not at all (nothing).
    void answerWith(const std::string& commandPrefix, std::optional<std::string> answerHex);

    std::optional<platform::Bytes> process(const platform::Bytes& command);

private:
    platform::Bytes cardFile() const;
    platform::Bytes selectAnswer() const;
    platform::Bytes recordAnswer(const Record& record) const;

    mutable std::mutex mutex_;
    std::string cardHex_ = "31000001";
    std::uint32_t serial_ = 123456;
    std::uint32_t balance_ = 2340;
    std::string pin_;
    std::string effectiveDate_ = "20301231";
    std::vector<Record> records_;
    std::uint16_t onlineSerial_ = 7;
    bool verified_ = false;
    std::optional<TransitLoad> pending_;
    std::vector<std::string> commands_;
    std::vector<std::pair<std::string, std::optional<std::string>>> overrides_;
};

}  // namespace sandbox
