#pragma once
// A plain IPv4 TCP connection attempt, to tell whether a host answers at all.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class TcpProbe {
public:
    struct Attempt {
        bool connected = false;
        double seconds = 0;  // from just before the connect to its end
    };

    // Blocks for the whole attempt (the system's own time limit); no data is sent.
    static bool connect(const std::string& ipv4, std::uint16_t port);
    // The same within `limit` (0: the system's own), with its duration.
    static Attempt attempt(const std::string& ipv4, std::uint16_t port, std::chrono::milliseconds limit);

    // Tests: attempts whose number (counted from 0 since the seam was set) the
    // chooser names fail without a connection; nullptr removes the seam.
    static void setFailureSeam(std::function<bool(std::uint64_t attempt)> chooser);
};

}  // namespace platform
