#include "platform/device/cardreader/SESession.h"

#include "platform/device/cardreader/CardReader.h"
#include "platform/device/cardreader/SimulatedBand.h"

namespace platform {

std::shared_ptr<SEChannel> SESession::openLogicalChannel(const Bytes& aid, Error* error) {
    const auto fail = [error](long code, std::string message) -> std::shared_ptr<SEChannel> {
        if (error) *error = Error{kSecureElementErrorDomain, code, std::move(message)};
        return nullptr;
    };
    auto band = module_->band();
    if (closed_ || !band || module_->connection() != connection_)
        return fail(kSecureElementNotConnected, "the band is not connected");
    if (aid.size() < 5 || aid.size() > 16) return fail(kSecureElementNoSuchApplication, "bad application identifier");
    auto& card = band->secureElement();
    auto opened = card.process({0x00, 0x70, 0x00, 0x00, 0x01});
    if (!opened || opened->size() != 3 || (*opened)[1] != 0x90 || (*opened)[2] != 0x00)
        return fail(kSecureElementNoChannel, "the card opened no channel");
    const int number = (*opened)[0];
    Bytes select{SEChannel::classForChannel(0x00, number), 0xA4, 0x04, 0x00, static_cast<std::uint8_t>(aid.size())};
    select.insert(select.end(), aid.begin(), aid.end());
    select.push_back(0x00);
    auto answer = card.process(select);
    if (!answer || answer->size() < 2 || (*answer)[answer->size() - 2] != 0x90 || answer->back() != 0x00) {
        card.process({0x00, 0x70, 0x80, static_cast<std::uint8_t>(number)});
        return fail(kSecureElementNoSuchApplication, "the card has no such application");
    }
    auto channel = std::make_shared<SEChannel>(module_, connection_, number, *answer);
    std::lock_guard lock(mutex_);
    channels_.push_back(channel);
    return channel;
}

void SESession::closeChannels() {
    std::vector<std::shared_ptr<SEChannel>> channels;
    {
        std::lock_guard lock(mutex_);
        channels.swap(channels_);
    }
    for (auto& c : channels) c->close();
}

}  // namespace platform
