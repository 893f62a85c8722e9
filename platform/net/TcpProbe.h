#pragma once
// A plain IPv4 TCP connection attempt, to tell whether a host answers at all.
#include <cstdint>
#include <string>

namespace platform {

class TcpProbe {
public:
    // Blocks for the whole attempt (the system's own time limit); no data is sent.
    static bool connect(const std::string& ipv4, std::uint16_t port);
};

}  // namespace platform
