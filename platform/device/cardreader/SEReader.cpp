#include "platform/device/cardreader/SEReader.h"

#include "platform/device/cardreader/CardReader.h"
#include "platform/device/cardreader/SimulatedBand.h"

namespace platform {

bool SEReader::isSecureElementPresent() const { return module_->band() && module_->connection() == connection_; }

std::shared_ptr<SESession> SEReader::openSession(Error* error) {
    if (!isSecureElementPresent()) {
        if (error) *error = Error{kSecureElementErrorDomain, kSecureElementNotConnected, "the band is not connected"};
        return nullptr;
    }
    return std::make_shared<SESession>(module_, connection_);
}

}  // namespace platform
