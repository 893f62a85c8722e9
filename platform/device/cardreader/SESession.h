#pragma once
// A session with the band's secure element: it opens logical channels on
// applications (MANAGE CHANNEL, then SELECT by identifier) and closes them.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/device/cardreader/SEChannel.h"
#include "platform/foundation/Error.h"

namespace platform {

inline constexpr const char* kSecureElementErrorDomain = "platform.secure-element";
enum SecureElementErrorCode : long {
    kSecureElementNotConnected = 1,    // the band is gone
    kSecureElementNoSuchApplication = 2,
    kSecureElementNoChannel = 3,       // the card has no logical channel left
};

class SESession {
public:
    SESession(std::shared_ptr<ICCardModule> module, std::uint64_t connection)
        : module_(std::move(module)), connection_(connection) {}

    // Nothing, with an error, when the card refuses the channel or the application.
    std::shared_ptr<SEChannel> openLogicalChannel(const Bytes& aid, Error* error = nullptr);
    void closeChannels();
    void close() { closeChannels(); closed_ = true; }
    bool isClosed() const { return closed_; }

private:
    std::shared_ptr<ICCardModule> module_;
    std::uint64_t connection_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<SEChannel>> channels_;
    bool closed_ = false;
};

}  // namespace platform
