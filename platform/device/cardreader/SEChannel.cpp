#include "platform/device/cardreader/SEChannel.h"

#include "platform/device/cardreader/CardReader.h"
#include "platform/device/cardreader/SimulatedBand.h"
#include "platform/foundation/Log.h"

namespace platform {

std::uint8_t SEChannel::classForChannel(std::uint8_t cla, int number) {
    if (number < 4) return static_cast<std::uint8_t>((cla & 0xBC) | number);
    return static_cast<std::uint8_t>((cla & 0xB0) | 0x40 | (number - 4));
}

bool SEChannel::isClosed() const { return closed_ || !module_->band() || module_->connection() != connection_; }

void SEChannel::close() {
    if (closed_.exchange(true)) return;
    auto band = module_->band();
    if (band && module_->connection() == connection_)
        band->secureElement().process({0x00, 0x70, 0x80, static_cast<std::uint8_t>(number_)});
}

std::optional<Bytes> SEChannel::transmit(const Bytes& command) {
    if (command.size() < 4 || isClosed()) return std::nullopt;
    if (command[1] == 0x70 || (command[1] == 0xA4 && command[2] == 0x04)) {
        Log::system().warn("secure element: channel and application changes are not allowed through transmit");
        return std::nullopt;
    }
    auto band = module_->band();
    if (!band) return std::nullopt;
    Bytes apdu = command;
    apdu[0] = classForChannel(apdu[0], number_);
    return band->secureElement().process(apdu);
}

}  // namespace platform
