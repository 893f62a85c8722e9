#pragma once
// The load MACs that the simulated transit application and the card company
// stand-in share: four bytes of HMAC-SHA256 under the test key of the setting
// "sandbox.transit_mac_key", over the values each step binds. They are ours;
// only the two stand-ins compute them.
#include <cstdint>
#include <string>

#include "platform/foundation/Bytes.h"

namespace sandbox {

struct TransitLoad {
    std::uint32_t balance = 0;  // fen before the load
    std::uint32_t amount = 0;   // fen
    std::uint16_t serial = 0;   // the purse's online transaction serial
    platform::Bytes random;     // four bytes
    std::string terminal = "730000000001";
};

class TransitMac {
public:
    static platform::Bytes key();
    // Given by INITIALIZE FOR LOAD.
    static platform::Bytes mac1(const TransitLoad& load);
    // Given by the card company for the load at `datetime` (14 digits).
    static platform::Bytes mac2(const TransitLoad& load, const std::string& datetime);
    // Given by CREDIT FOR LOAD.
    static platform::Bytes tac(const TransitLoad& load, const std::string& datetime);
    // Upper-case hex.
    static std::string hex(const platform::Bytes& bytes);
};

}  // namespace sandbox
