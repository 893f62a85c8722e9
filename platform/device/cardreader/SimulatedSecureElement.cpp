#include "platform/device/cardreader/SimulatedSecureElement.h"

#include "platform/crypto/Hex.h"

namespace platform {

namespace {

constexpr int kMaxChannels = 20;  // 0..3 first interindustry, 4..19 further interindustry

// The logical channel a class byte names, or nothing for a proprietary class
// that carries none (treated as the basic channel).
int channelOf(std::uint8_t cla) {
    if ((cla & 0x40) == 0) return cla & 0x03;
    return 4 + (cla & 0x0F);
}

// The class byte as the basic channel would carry it: channel bits cleared, and
// a further-interindustry class mapped back to the first form (b7 cleared).
std::uint8_t withoutChannel(std::uint8_t cla) { return (cla & 0x40) == 0 ? cla & 0xFC : cla & 0xB0; }

std::string upperHex(const Bytes& bytes) { return Hex::encode(ByteView(bytes.data(), bytes.size()), Hex::Case::Upper); }

}  // namespace

Bytes SimulatedSecureElement::status(std::uint8_t sw1, std::uint8_t sw2, Bytes data) {
    data.push_back(sw1);
    data.push_back(sw2);
    return data;
}

void SimulatedSecureElement::addApplication(const Bytes& aid, Handler handler, const Bytes& selectResponse) {
    std::lock_guard lock(mutex_);
    applications_.push_back(Application{aid, std::move(handler), selectResponse});
}

void SimulatedSecureElement::addApplication(const Bytes& aid, const std::map<std::string, std::string>& replies,
                                            const Bytes& selectResponse) {
    std::map<std::string, Bytes> table;
    for (const auto& [command, reply] : replies) {
        auto c = Hex::decode(command);
        auto r = Hex::decode(reply);
        if (c.ok() && r.ok()) table[upperHex(c.value())] = r.value();
    }
    addApplication(
        aid,
        [table](const Bytes& command) -> std::optional<Bytes> {
            auto it = table.find(upperHex(command));
            return it != table.end() ? it->second : Bytes{0x6D, 0x00};
        },
        selectResponse);
}

void SimulatedSecureElement::removeAllApplications() {
    std::lock_guard lock(mutex_);
    applications_.clear();
    channels_ = {{0, std::nullopt}};
}

void SimulatedSecureElement::reset() {
    std::lock_guard lock(mutex_);
    channels_ = {{0, std::nullopt}};
}

std::vector<std::string> SimulatedSecureElement::receivedCommands() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int SimulatedSecureElement::openChannelCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(channels_.size()) - 1;
}

std::optional<Bytes> SimulatedSecureElement::process(const Bytes& apdu) {
    Handler handler;
    Bytes command;
    {
        std::lock_guard lock(mutex_);
        received_.push_back(upperHex(apdu));
        if (apdu.size() < 4) return status(0x67, 0x00);  // wrong length
        const std::uint8_t cla = apdu[0], ins = apdu[1], p1 = apdu[2], p2 = apdu[3];
        const int channel = channelOf(cla);
        auto open = channels_.find(channel);
        if (open == channels_.end()) return status(0x68, 0x81);  // logical channel not supported (not open)

        // Short APDU body: Lc and data when more than a lone Le follows the header.
        Bytes data;
        if (apdu.size() > 5) {
            const std::size_t lc = apdu[4];
            if (apdu.size() < 5 + lc) return status(0x67, 0x00);
            data.assign(apdu.begin() + 5, apdu.begin() + 5 + static_cast<std::ptrdiff_t>(lc));
        }

        if (ins == 0x70) {  // MANAGE CHANNEL
            if (p1 == 0x00) {
                for (int n = 1; n < kMaxChannels; ++n)
                    if (!channels_.count(n)) {
                        channels_[n] = std::nullopt;
                        return status(0x90, 0x00, {static_cast<std::uint8_t>(n)});
                    }
                return status(0x6A, 0x81);  // no channel left
            }
            if (p1 == 0x80 && p2 != 0 && channels_.erase(p2)) return status(0x90, 0x00);
            return status(0x6A, 0x86);
        }
        if (ins == 0xA4 && p1 == 0x04) {  // SELECT by DF name
            for (std::size_t i = 0; i < applications_.size(); ++i)
                if (applications_[i].aid == data) {
                    open->second = i;
                    return status(0x90, 0x00, applications_[i].selectResponse);
                }
            return status(0x6A, 0x82);  // file or application not found
        }
        if (!open->second) return status(0x69, 0x85);  // conditions of use not satisfied: nothing selected
        handler = applications_[*open->second].handler;
        command = apdu;
        command[0] = withoutChannel(cla);
    }
    return handler ? handler(command) : std::optional<Bytes>(status(0x6F, 0x00));
}

}  // namespace platform
