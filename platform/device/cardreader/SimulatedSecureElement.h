#pragma once
// The secure element of a simulated wristband: a card that speaks ISO/IEC
// 7816-4 short APDUs. It opens and closes logical channels (MANAGE CHANNEL),
// selects applications by identifier (SELECT by DF name) and hands every other
// command, with the channel bits of its class byte cleared, to the application
// selected on that channel. Tests script the applications.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"

namespace platform {

class SimulatedSecureElement {
public:
    // An application's answer to one command (status word last); nothing
    // leaves the reader without an answer, as a card that went silent.
    using Handler = std::function<std::optional<Bytes>(const Bytes& command)>;

    // `selectResponse` is what SELECT returns before its status word 90 00.
    void addApplication(const Bytes& aid, Handler handler, const Bytes& selectResponse = {});
    // Answers from a table: command hex text (either case) -> answer hex text;
    // any other command gets 6D 00 (instruction not supported).
    void addApplication(const Bytes& aid, const std::map<std::string, std::string>& replies,
                        const Bytes& selectResponse = {});
    void removeAllApplications();

    // One command in, its answer out (thread-safe).
    std::optional<Bytes> process(const Bytes& apdu);
    // Closes every logical channel (power loss, disconnection).
    void reset();

    // The commands received, in hex, upper case, as sent.
    std::vector<std::string> receivedCommands() const;
    int openChannelCount() const;

private:
    struct Application {
        Bytes aid;
        Handler handler;
        Bytes selectResponse;
    };
    static Bytes status(std::uint8_t sw1, std::uint8_t sw2, Bytes data = {});

    mutable std::mutex mutex_;
    std::vector<Application> applications_;
    // Channel number -> index of the selected application (or none); channel 0 is always open.
    std::map<int, std::optional<std::size_t>> channels_{{0, std::nullopt}};
    std::vector<std::string> received_;
};

}  // namespace platform
