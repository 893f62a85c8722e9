#pragma once
// One secure element the service offers, and the sessions on it.
#include <memory>
#include <string>

#include "platform/device/cardreader/SESession.h"

namespace platform {

class ICCardModule;

class SEReader {
public:
    SEReader(std::shared_ptr<ICCardModule> module, std::uint64_t connection)
        : module_(std::move(module)), connection_(connection) {}

    std::string getName() const { return "eSE"; }
    bool isSecureElementPresent() const;
    // Nothing, with an error, when the band is gone.
    std::shared_ptr<SESession> openSession(Error* error = nullptr);

private:
    std::shared_ptr<ICCardModule> module_;
    std::uint64_t connection_;
};

}  // namespace platform
