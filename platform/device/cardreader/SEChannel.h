#pragma once
// A logical channel to one application of the card. transmit() blocks until
// the card answers and gives the answer with its status word last.
#include <atomic>
#include <memory>
#include <optional>

#include "platform/foundation/Bytes.h"

namespace platform {

class ICCardModule;

class SEChannel {
public:
    SEChannel(std::shared_ptr<ICCardModule> module, std::uint64_t connection, int number, Bytes selectResponse)
        : module_(std::move(module)), connection_(connection), number_(number),
          selectResponse_(std::move(selectResponse)) {}

    // Nothing when the channel is closed, the band is gone or the card is
    // silent. Commands that would change channels or the selected application
    // (MANAGE CHANNEL, SELECT by name) are not allowed on a channel.
    std::optional<Bytes> transmit(const Bytes& command);
    bool isClosed() const;
    void close();
    int number() const { return number_; }
    const Bytes& getSelectResponse() const { return selectResponse_; }

    // The class byte of `cla` carrying channel `number`.
    static std::uint8_t classForChannel(std::uint8_t cla, int number);

private:
    std::shared_ptr<ICCardModule> module_;
    std::uint64_t connection_;
    int number_;
    Bytes selectResponse_;
    std::atomic<bool> closed_{false};
};

}  // namespace platform
